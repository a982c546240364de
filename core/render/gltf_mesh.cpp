/*
 * Turns a glTF file into one merged triangle list in the game's space. LoadGltfMesh has tinygltf
 * parse the file, then a Loader walks one scene's nodes depth first, multiplying matrices on the
 * way down, and appends triangle primitives to the output mesh. An AccessorReader checks buffer
 * ranges once, when built, and its ok() must be tested before reading elements. The first failure
 * sets the shared error string and ends the walk, after which the partly filled mesh is emptied.
 */
#include "core/render/gltf_mesh.h"

#include <array>
#include <cmath>
#include <cstring>

// The library is header-only: this file holds its implementation. Images are never decoded here
// (materials name their own textures), so its image code stays out.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace hg {
namespace {

using Matrix = std::array<double, 16>;  // column-major, as glTF stores it

// Gives a * b, which applies b first and a second. Element (row, column) sits at column * 4 + row,
// so NodeMatrix must list its values column by column.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = s;
    }
  }
  return r;
}

// Uses the node's own matrix if it has one, else builds translation * rotation * scale, where a
// missing part changes nothing. Each scale factor multiplies a whole column, so scaling comes
// before turning. A quarter turn about y (qy = qw = 0.7071) makes the first column (0, 0, -1): +x
// goes to -z.
Matrix NodeMatrix(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    Matrix m{};
    for (size_t i = 0; i < 16; ++i) m[i] = n.matrix[i];
    return m;
  }
  const double tx = n.translation.size() == 3 ? n.translation[0] : 0;
  const double ty = n.translation.size() == 3 ? n.translation[1] : 0;
  const double tz = n.translation.size() == 3 ? n.translation[2] : 0;
  double qx = 0, qy = 0, qz = 0, qw = 1;
  if (n.rotation.size() == 4)
    qx = n.rotation[0], qy = n.rotation[1], qz = n.rotation[2], qw = n.rotation[3];
  const double sx = n.scale.size() == 3 ? n.scale[0] : 1;
  const double sy = n.scale.size() == 3 ? n.scale[1] : 1;
  const double sz = n.scale.size() == 3 ? n.scale[2] : 1;
  return {(1 - 2 * (qy * qy + qz * qz)) * sx,
          2 * (qx * qy + qz * qw) * sx,
          2 * (qx * qz - qy * qw) * sx,
          0,
          2 * (qx * qy - qz * qw) * sy,
          (1 - 2 * (qx * qx + qz * qz)) * sy,
          2 * (qy * qz + qx * qw) * sy,
          0,
          2 * (qx * qz + qy * qw) * sz,
          2 * (qy * qz - qx * qw) * sz,
          (1 - 2 * (qx * qx + qy * qy)) * sz,
          0,
          tx,
          ty,
          tz,
          1};
}

// Reads one accessor element as up to 4 floats (normalised integers become 0..1); false when the
// accessor or its buffer view is out of range.
class AccessorReader {
 public:
  // Each early return leaves ok_ false, so an absent attribute (index -1) and a broken one look
  // alike. count() and components() may be filled in by then and do not prove the reader usable.
  AccessorReader(const tinygltf::Model& model, int index) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) return;
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) return;
    const tinygltf::BufferView& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(model.buffers.size())) return;
    const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(v.buffer)].data;
    components_ = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (components_ <= 0 || components_ > 4 || size <= 0) return;
    type_ = a.componentType;
    normalized_ = a.normalized;
    stride_ = a.ByteStride(v);
    if (stride_ <= 0) return;
    count_ = a.count;
    const size_t start = v.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: three float triples at stride
    // 32 from offset 0 need 2 * 32 + 12 = 76. Testing for an empty accessor keeps count_ - 1 from
    // wrapping round.
    const size_t need = count_ == 0 ? 0 : start + (count_ - 1) * stride_ + components_ * size;
    if (need > data.size() || v.byteOffset + v.byteLength > data.size() ||
        (count_ > 0 && need > v.byteOffset + v.byteLength)) {
      return;
    }
    base_ = data.data() + start;
    ok_ = true;
  }
  bool ok() const { return ok_; }
  size_t count() const { return count_; }
  int components() const { return components_; }

  // Writes only the components the accessor has, so the caller's defaults survive in the rest: a
  // three-part colour keeps its alpha of 1. i is not checked and must be below count().
  void Read(size_t i, float out[4]) const {
    const unsigned char* p = base_ + i * static_cast<size_t>(stride_);
    for (int c = 0; c < components_; ++c) out[c] = Component(p, c);
  }
  uint32_t Index(size_t i) const {
    const unsigned char* p = base_ + i * static_cast<size_t>(stride_);
    switch (type_) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return p[0];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
      }
      default: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
    }
  }

 private:
  // Non-finite floats become 0 so they cannot spread into positions and bounds. A normalised byte
  // of 51 gives 51 / 255 = 0.2.
  float Component(const unsigned char* p, int c) const {
    switch (type_) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, p + 4 * c, 4);
        return std::isfinite(v) ? v : 0.0f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized_ ? p[c] / 255.0f : p[c];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p + 2 * c, 2);
        return normalized_ ? v / 65535.0f : v;
      }
      default:
        return 0;
    }
  }

  const unsigned char* base_ = nullptr;
  size_t count_ = 0;
  int components_ = 0, stride_ = 0, type_ = 0;
  bool normalized_ = false, ok_ = false;
};

// Holds references, so the model, mesh and error string must outlive it. A false result means
// error is set and the caller must stop; what was already appended stays until LoadGltfMesh clears
// it.
struct Loader {
  const tinygltf::Model& model;
  MeshData& out;
  std::string& error;

  bool Primitive(const tinygltf::Primitive& prim, const Matrix& m) {
    // Strips and fans are passed over too. Skipping counts as success, so it does not reject the
    // model.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true;  // lines, points
    const auto pos_it = prim.attributes.find("POSITION");
    if (pos_it == prim.attributes.end()) return Fail("a primitive has no POSITION");
    const AccessorReader pos(model, pos_it->second);
    if (!pos.ok() || pos.components() != 3) return Fail("a POSITION accessor is invalid");
    const auto Attr = [&](const char* name) {
      const auto it = prim.attributes.find(name);
      return AccessorReader(model, it == prim.attributes.end() ? -1 : it->second);
    };
    const AccessorReader nrm = Attr("NORMAL"), uv = Attr("TEXCOORD_0"), col = Attr("COLOR_0");
    Rgba base = Rgba::white();
    Rgba emissive = Rgba::black();
    if (prim.material >= 0 && prim.material < static_cast<int>(model.materials.size())) {
      const tinygltf::Material& mat = model.materials[static_cast<size_t>(prim.material)];
      const std::vector<double>& f = mat.pbrMetallicRoughness.baseColorFactor;
      if (f.size() == 4) base = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
      if (mat.emissiveFactor.size() == 3) {
        emissive = {float(mat.emissiveFactor[0]), float(mat.emissiveFactor[1]),
                    float(mat.emissiveFactor[2]), 1};
      }
    }
    // An emissive material replaces the base colour with the emissive one scaled to a largest part
    // of 1, and keeps the strength in glow: (2, 1, 0) becomes colour (1, 0.5, 0) with glow 2.
    // Black leaves the base colour alone and is never divided by.
    const float glow = std::max({emissive.r, emissive.g, emissive.b});
    if (glow > 0) base = {emissive.r / glow, emissive.g / glow, emissive.b / glow, base.a};
    // Indices in the file count from the primitive's own first vertex; this offset moves them into
    // the merged list. With 24 vertices already there, index 2 becomes 26.
    const uint32_t first = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < pos.count(); ++i) {
      float p[4] = {0, 0, 0, 1}, n[4] = {0, 0, 0, 0}, t[4] = {0, 0, 0, 0}, c[4] = {1, 1, 1, 1};
      pos.Read(i, p);
      if (nrm.ok() && i < nrm.count()) nrm.Read(i, n);
      if (uv.ok() && i < uv.count()) uv.Read(i, t);
      if (col.ok() && i < col.count()) col.Read(i, c);
      MeshVertex v;
      v.position = Point(m, p);
      v.normal = Normalized(Direction(m, n));
      v.uv = {t[0], 1 - t[1]};  // glTF's v runs down the picture; ours up
      v.color = {base.r * c[0], base.g * c[1], base.b * c[2],
                 base.a * (col.components() == 4 ? c[3] : 1)};
      v.glow = glow;
      out.vertices.push_back(v);
    }
    const size_t added = pos.count();
    const size_t index_start = out.indices.size();
    if (prim.indices >= 0) {
      const AccessorReader idx(model, prim.indices);
      if (!idx.ok() || idx.components() != 1) return Fail("an index accessor is invalid");
      // An incomplete last triple is dropped: 7 indices give two triangles.
      for (size_t i = 0; i + 2 < idx.count(); i += 3) {
        const uint32_t a = idx.Index(i), b = idx.Index(i + 1), c = idx.Index(i + 2);
        // Tested before the offset is added, so an index cannot reach past this primitive's own
        // vertices.
        if (a >= added || b >= added || c >= added) return Fail("an index is out of range");
        out.indices.insert(out.indices.end(), {first + a, first + b, first + c});
      }
    } else {
      for (uint32_t i = 0; i + 2 < added; i += 3) {
        out.indices.insert(out.indices.end(), {first + i, first + i + 1, first + i + 2});
      }
    }
    // Comes last because it needs both the moved positions and the finished indices.
    if (!nrm.ok()) FlatNormals(index_start);
    return true;
  }

  // Turns z round: a model facing +z in the file (glTF's front) faces -z in the game, towards a
  // player looking along +z, and the file's +x stays that player's right. One mirror here and
  // the one a right-handed projection would make cancel, so the file's counter-clockwise front
  // faces stay front faces.
  static Vec3 Point(const Matrix& m, const float p[4]) {
    // z is negated after the whole product, so node matrices stay in the file's own space and can
    // be multiplied without regard to the mirror.
    return {static_cast<float>(m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12]),
            static_cast<float>(m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13]),
            -static_cast<float>(m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14])};
  }
  // Leaves out the translation in m[12] to m[14], which must not bend a direction, and turns z as
  // Point does.
  static Vec3 Direction(const Matrix& m, const float n[4]) {
    // Normals take the inverse-transpose; the models we make scale uniformly, where the matrix
    // itself serves once normalised.
    return {static_cast<float>(m[0] * n[0] + m[4] * n[1] + m[8] * n[2]),
            static_cast<float>(m[1] * n[0] + m[5] * n[1] + m[9] * n[2]),
            -static_cast<float>(m[2] * n[0] + m[6] * n[1] + m[10] * n[2])};
  }

  // File corners a (0, 0, 0), b (1, 0, 0), c (0, 1, 0) face +z; crossing c - a with b - a gives
  // (0, 0, -1), which agrees with the turned model.
  void FlatNormals(size_t index_start) {
    for (size_t i = index_start; i + 2 < out.indices.size(); i += 3) {
      MeshVertex& a = out.vertices[out.indices[i]];
      MeshVertex& b = out.vertices[out.indices[i + 1]];
      MeshVertex& c = out.vertices[out.indices[i + 2]];
      // The mirror turned the file's outward cross product inwards.
      const Vec3 n = Normalized(Cross(c.position - a.position, b.position - a.position));
      a.normal = b.normal = c.normal = n;
    }
  }

  // Appends the node's mesh, then its children with m as their parent. A mesh used by several
  // nodes is appended for each of them. If the parent moves x by 5 and the node scales by 2, x = 1
  // lands at 7.
  bool Node(int index, const Matrix& parent, int depth) {
    if (index < 0 || index >= static_cast<int>(model.nodes.size()))
      return Fail("a node index is out of range");
    // Roots start at depth 0, so 65 levels pass. Without the limit a cycle would recurse until the
    // stack ran out.
    if (depth > 64) return Fail("nodes nest too deep (a cycle?)");
    const tinygltf::Node& n = model.nodes[static_cast<size_t>(index)];
    const Matrix m = Multiply(parent, NodeMatrix(n));
    if (n.mesh >= 0) {
      if (n.mesh >= static_cast<int>(model.meshes.size()))
        return Fail("a mesh index is out of range");
      for (const tinygltf::Primitive& p : model.meshes[static_cast<size_t>(n.mesh)].primitives) {
        if (!Primitive(p, m)) return false;
      }
    }
    for (int child : n.children) {
      if (!Node(child, m, depth + 1)) return false;
    }
    return true;
  }

  bool Fail(const std::string& why) {
    error = why;
    return false;
  }
};

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

// Starts from the first vertex, not from zero: a mesh between x = 5 and 6 would otherwise get a
// minimum of 0. Needed again whenever vertices change.
void MeshData::UpdateBounds() {
  boundsMin = boundsMax = {};
  if (vertices.empty()) return;
  boundsMin = boundsMax = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                 std::min(boundsMin.z, v.position.z)};
    boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                 std::max(boundsMax.z, v.position.z)};
  }
}

bool LoadGltfMesh(const std::string& path, MeshData& out, std::string& error) {
  out.vertices.clear();
  out.indices.clear();
  tinygltf::Model model;
  tinygltf::TinyGLTF reader;
  // Reports success for each image without decoding it, so a textured model still loads.
  reader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                           const unsigned char*, int, void*) { return true; },
                        nullptr);
  std::string err, warn;
  // The size test comes first because size() - 4 would wrap round for a shorter path. The match is
  // case-sensitive.
  const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
  const bool read = binary ? reader.LoadBinaryFromFile(&model, &err, &warn, path)
                           : reader.LoadASCIIFromFile(&model, &err, &warn, path);
  if (!read) {
    error = "cannot read the model " + path + ": " + (err.empty() ? "not a glTF file" : err);
    return false;
  }
  Loader loader{model, out, error};
  bool ok = true;
  if (!model.scenes.empty()) {
    const int s =
        model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
            ? model.defaultScene
            : 0;
    // Once ok is false no further node is visited, so error keeps the first reason.
    for (int node : model.scenes[static_cast<size_t>(s)].nodes)
      ok = ok && loader.Node(node, kIdentity, 0);
  } else {
    for (const tinygltf::Mesh& mesh : model.meshes) {
      for (const tinygltf::Primitive& p : mesh.primitives)
        ok = ok && loader.Primitive(p, kIdentity);
    }
  }
  if (ok && out.indices.empty()) ok = loader.Fail("it has no triangles");
  if (!ok) {
    // The loader wrote its reason into this same string; the right side is built in full before
    // error is overwritten.
    error = "the model " + path + " is invalid: " + error;
    out.vertices.clear();
    out.indices.clear();
    return false;
  }
  out.UpdateBounds();
  return true;
}

}  // namespace hg

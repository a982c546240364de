/*
 * Keeps one depth texture, split into a grid of square tiles, and the framebuffer that draws into
 * it. Ensure comes first because it sets the tile size; BeginTile then selects and clears a tile
 * for drawing, and TileMatrix and TileRect tell the lit shader where to sample it.
 */
#include "app/desktop/shadow_atlas.h"

namespace hg {

ShadowAtlas::~ShadowAtlas() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (depth_ != 0) glDeleteTextures(1, &depth_);
}

bool ShadowAtlas::Ensure(int tile_size) {
  // A refused size is remembered too: repeated calls return false without retrying until the size
  // changes.
  if (fbo_ != 0 && tile_size_ == tile_size) return ok_;
  if (fbo_ == 0) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &depth_);
  }
  tile_size_ = tile_size;
  const int n = size();
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, n, n, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Comparison with linear filtering: the driver's own 2 x 2 soft edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so drawing and reading colour are switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok_;
}

void ShadowAtlas::BeginTile(int tile) const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  const int x = (tile % kGrid) * tile_size_, y = (tile / kGrid) * tile_size_;
  glViewport(x, y, tile_size_, tile_size_);
  // glClear ignores the viewport but obeys the scissor; without it, clearing one tile would wipe
  // the maps already drawn in the others.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, tile_size_, tile_size_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// Scales -1..1 to the tile's share of 0..1. For tile 3, x = -1 lands at 0.5 and x = 1 at 1.0.
Mat4 ShadowAtlas::TileMatrix(int tile) const {
  const float s = 1.0f / kGrid;
  const float ox = static_cast<float>(tile % kGrid) * s, oy = static_cast<float>(tile / kGrid) * s;
  Mat4 m;
  m.at(0, 0) = 0.5f * s;
  m.at(1, 1) = 0.5f * s;
  m.at(2, 2) = 0.5f;
  m.at(0, 3) = 0.5f * s + ox;
  m.at(1, 3) = 0.5f * s + oy;
  m.at(2, 3) = 0.5f;
  return m;
}

void ShadowAtlas::TileRect(int tile, float out[4]) const {
  const float s = 1.0f / kGrid;
  // Linear filtering at the very edge would blend in the neighbouring tile's depths.
  const float half = 0.5f / static_cast<float>(size() > 0 ? size() : 1);
  const float ox = static_cast<float>(tile % kGrid) * s, oy = static_cast<float>(tile / kGrid) * s;
  out[0] = ox + half;
  out[1] = oy + half;
  out[2] = ox + s - half;
  out[3] = oy + s - half;
}

}  // namespace hg

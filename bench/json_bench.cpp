// What each way of reading our content costs: the content reader (`BM_ContentParse`: the fast
// reading first, with its duplicate-key, range and depth checks made while converting), the
// exact reader alone (`BM_ExactParse`: what a file with a fault gets), the plain tree parser
// underneath it, and simdjson (Debian's libsimdjson-dev) alone and with a naive conversion to
// the tree our loaders walk.
// Inputs: every scene of the content folder and the generated 10k-object scene of content_bench.
// HG_CONTENT_DIR overrides the content folder. Built only where simdjson is installed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "bench/generated_scene.h"
#include "core/content/json_file.h"

namespace {

std::string ContentDir() {
  const char* dir = std::getenv("HG_CONTENT_DIR");
  if (dir != nullptr && *dir != '\0') return dir;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// simdjson's tree, rebuilt as the tree our loaders take: what adopting it would cost without
// rewriting every reader.
nlohmann::json ToTree(simdjson::dom::element e) {
  switch (e.type()) {
    case simdjson::dom::element_type::ARRAY: {
      nlohmann::json out = nlohmann::json::array();
      for (simdjson::dom::element v : e.get_array()) out.push_back(ToTree(v));
      return out;
    }
    case simdjson::dom::element_type::OBJECT: {
      nlohmann::json out = nlohmann::json::object();
      for (simdjson::dom::key_value_pair kv : e.get_object()) {
        out[std::string(kv.key)] = ToTree(kv.value);
      }
      return out;
    }
    case simdjson::dom::element_type::INT64:
      return int64_t(e.get_int64());
    case simdjson::dom::element_type::UINT64:
      return uint64_t(e.get_uint64());
    case simdjson::dom::element_type::DOUBLE:
      return double(e.get_double());
    case simdjson::dom::element_type::STRING:
      return std::string(std::string_view(e.get_string()));
    case simdjson::dom::element_type::BOOL:
      return bool(e.get_bool());
    case simdjson::dom::element_type::NULL_VALUE:
      return nullptr;
  }
  return nullptr;
}

void SetBytes(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["kib"] = static_cast<double>(text.size()) / 1024.0;
}

void ContentParse(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    auto tree = hg::ParseContentJson(*text, "scene", faults);
    benchmark::DoNotOptimize(tree);
  }
  SetBytes(state, *text);
}

void ExactParse(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    std::vector<hg::ContentFault> faults;
    auto tree = hg::ParseContentJsonExact(*text, "scene", faults);
    benchmark::DoNotOptimize(tree);
  }
  SetBytes(state, *text);
}

void TreeParse(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(*text, nullptr, false);
    benchmark::DoNotOptimize(tree);
  }
  SetBytes(state, *text);
}

void SimdParse(benchmark::State& state, const std::string* text) {
  simdjson::dom::parser parser;
  const simdjson::padded_string padded(*text);
  for (auto _ : state) {
    simdjson::dom::element doc;
    const auto error = parser.parse(padded).get(doc);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(doc);
  }
  SetBytes(state, *text);
}

void SimdToTree(benchmark::State& state, const std::string* text) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    const simdjson::padded_string padded(*text);  // reading a file pads it too
    simdjson::dom::element doc;
    if (parser.parse(padded).get(doc) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson refused the text");
      return;
    }
    nlohmann::json tree = ToTree(doc);
    benchmark::DoNotOptimize(tree);
  }
  SetBytes(state, *text);
}

std::vector<std::pair<std::string, std::string>>& Inputs() {
  static std::vector<std::pair<std::string, std::string>> inputs;
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  auto& inputs = Inputs();
  inputs.emplace_back("Generated10k", hg::bench::GeneratedScene());
  for (const auto& entry : std::filesystem::directory_iterator(ContentDir() + "/scenes")) {
    if (entry.path().extension() != ".json") continue;
    inputs.emplace_back(entry.path().stem().string(), ReadFile(entry.path()));
  }
  for (const auto& [name, text] : inputs) {
    const std::string* t = &text;
    benchmark::RegisterBenchmark(("BM_ContentParse/" + name).c_str(), ContentParse, t);
    benchmark::RegisterBenchmark(("BM_ExactParse/" + name).c_str(), ExactParse, t);
    benchmark::RegisterBenchmark(("BM_TreeParse/" + name).c_str(), TreeParse, t);
    benchmark::RegisterBenchmark(("BM_SimdjsonParse/" + name).c_str(), SimdParse, t);
    benchmark::RegisterBenchmark(("BM_SimdjsonToTree/" + name).c_str(), SimdToTree, t);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

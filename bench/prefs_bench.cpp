// Costs of the prefs calls the game makes every frame: reads, re-sets of unchanged values,
// changed values, and the clean per-frame Tick.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/prefs/prefs_store.h"

namespace {

// A store shaped like a played-through game: level keys with spaces plus a few balances.
void FillLikeAGame(hg::PrefsStore& store) {
  // Gives 200 lock keys, 1 for odd doors and 0 for even ones; with the three below, each benchmark
  // works on a store of 203 entries.
  for (int level = 1; level <= 20; ++level) {
    for (int door = 0; door < 10; ++door) {
      store.SetInt(
          "GamePlayScn_" + std::to_string(level) + "_Easy lockstatus " + std::to_string(door),
          door % 2);
    }
  }
  store.SetInt("Currency", 1500);
  store.SetFloat("Volume", 0.75f);
  store.SetString("Language", "English");
}

void BM_GetInt(benchmark::State& state) {
  hg::PrefsStore store;
  FillLikeAGame(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Currency"));
}
BENCHMARK(BM_GetInt);

void BM_GetIntLongKey(benchmark::State& state) {
  hg::PrefsStore store;
  FillLikeAGame(store);
  // Built before the loop so that putting the string together is not timed. The fill has stored
  // this key, with 7 % 2 = 1, so the lookup is of a present entry.
  const std::string key = "GamePlayScn_12_Easy lockstatus 7";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_GetIntLongKey);

void BM_GetString(benchmark::State& state) {
  hg::PrefsStore store;
  FillLikeAGame(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("Language"));
}
BENCHMARK(BM_GetString);

void BM_SetIntUnchanged(benchmark::State& state) {
  hg::PrefsStore store;
  FillLikeAGame(store);
  // Has to repeat the amount that FillLikeAGame stored: with another number the first call would
  // be a change.
  for (auto _ : state) store.SetInt("Currency", 1500);
  benchmark::DoNotOptimize(store.dirty());
}
BENCHMARK(BM_SetIntUnchanged);

void BM_SetIntChanged(benchmark::State& state) {
  hg::PrefsStore store;
  FillLikeAGame(store);
  int32_t value = 0;
  // Counting up makes each value differ from the one before; the first, 1, also differs from the
  // stored 1500.
  for (auto _ : state) store.SetInt("Currency", ++value);
  benchmark::DoNotOptimize(store.GetInt("Currency"));
}
BENCHMARK(BM_SetIntChanged);

void BM_SetFloatChanged(benchmark::State& state) {
  hg::PrefsStore store;
  FillLikeAGame(store);
  float value = 0.0f;
  // The first call replaces the stored 0.75 with 0.5, the next writes 1.0.
  for (auto _ : state) store.SetFloat("Volume", value += 0.5f);
  benchmark::DoNotOptimize(store.GetFloat("Volume"));
}
BENCHMARK(BM_SetFloatChanged);

void BM_TickClean(benchmark::State& state) {
  hg::PrefsStore store;
  FillLikeAGame(store);
  // Saved before the loop, so that the ticks are not timed with the fill's changes still unsaved.
  // Tick is given a running time in seconds, 1/60 later on each call, not the length of a frame.
  store.Save();
  double now = 0.0;
  for (auto _ : state) store.Tick(now += 1.0 / 60.0);
}
BENCHMARK(BM_TickClean);

}  // namespace

BENCHMARK_MAIN();

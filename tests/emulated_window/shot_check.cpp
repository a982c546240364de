// shot_check FILE WIDTH HEIGHT: exit 0 when FILE is a PNG of exactly WIDTH x HEIGHT pixels that
// shows a drawn frame, 1 (with the reason on stderr) otherwise. Built for the target, so it also
// proves that the target's image library reads what the target's game wrote.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_set>

namespace {

// A drawn scene shades into many colours; a blank, cleared or black frame has a handful.
constexpr size_t kMinColours = 64;
// Lit: some channel above the dark end. At least this share of the view must be lit.
constexpr int kLitLevel = 24;
constexpr double kMinLitShare = 0.01;

bool ParseSize(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

int Fail(const char* what, const char* file) {
  std::fprintf(stderr, "shot_check: %s: %s\n", file, what);
  return 1;
}

int Check(SDL_Surface* rgba, int width, int height, const char* file) {
  if (rgba->w != width || rgba->h != height) {
    std::fprintf(stderr, "shot_check: %s: %dx%d, expected %dx%d\n", file, rgba->w, rgba->h, width,
                 height);
    return 1;
  }
  std::unordered_set<uint32_t> colours;
  size_t lit = 0;
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* p = row + static_cast<size_t>(x) * 4;
      colours.insert(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16);
      lit += p[0] > kLitLevel || p[1] > kLitLevel || p[2] > kLitLevel;
    }
  }
  const double share = static_cast<double>(lit) / (static_cast<double>(width) * height);
  std::printf("shot_check: %s: %dx%d, %zu colours, %.1f%% lit\n", file, width, height,
              colours.size(), share * 100);
  if (colours.size() < kMinColours) return Fail("too few colours: looks blank", file);
  if (share < kMinLitShare) return Fail("almost nothing lit: looks black", file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0;
  int height = 0;
  if (argc != 4 || !ParseSize(argv[2], width) || !ParseSize(argv[3], height)) {
    std::fprintf(stderr, "usage: shot_check FILE WIDTH HEIGHT\n");
    return 2;
  }
  const char* file = argv[1];
  SDL_Surface* loaded = IMG_Load(file);
  if (loaded == nullptr) return Fail(IMG_GetError(), file);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return Fail(SDL_GetError(), file);
  const int result = Check(rgba, width, height, file);
  SDL_FreeSurface(rgba);
  return result;
}

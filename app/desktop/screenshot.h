#pragma once
// Reads the frame just drawn and writes it as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace hg {

/// RGBA pixels of the default framebuffer's back buffer, top row first.
struct FramePixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

/// Reads `width` x `height` pixels of the back buffer (call before swapping), flipped so that
/// the first row is the top of the screen.
FramePixels ReadBackBuffer(int width, int height);
/// Writes a PNG through SDL2_image; false with `error` on failure.
bool WritePng(const FramePixels& pixels, const std::string& path, std::string& error);

}  // namespace hg

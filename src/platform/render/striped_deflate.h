#pragma once
// The deflate step of a PNG file, done in strips side by side. A window's
// screenshot is deflated as the run ends, and made in one piece it would be
// the last thing the run waits for (some 18 ms for a 540 × 960 picture).
//
// The input is cut into strips of a fixed size, each deflated at zlib's
// fastest level on a thread of its own, starting from the 32 kB before it as
// its dictionary: the stream is hardly larger than one made in one piece, any
// inflater reads it as one, and its bytes depend on the input alone, never on
// how many threads there were. Where no thread can be started, the strips are
// deflated one after the other.
//
// Desktop only: the browser build writes no pictures.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace swish {

// Bytes of input per strip.
inline constexpr std::size_t kDeflateStripBytes = 128 * 1024;

// A zlib stream (header, deflate data, Adler-32 check) of the `size` bytes at
// `data`; empty when zlib fails.
std::vector<std::uint8_t> DeflateInStrips(const std::uint8_t* data, std::size_t size);

// Writes the input's bytes [begin, begin + size) to `out`; called on the
// strips' threads, for ranges that may overlap (a strip's dictionary is the
// end of the strip before it), so it must give the same bytes every time.
using DeflateSource = std::function<void(std::size_t begin, std::size_t size, std::uint8_t* out)>;

// The same for `size` bytes made on the strips' threads as they are needed (a
// picture's rows filtered side by side, say).
std::vector<std::uint8_t> DeflateInStrips(std::size_t size, const DeflateSource& source);

}  // namespace swish

// The desktop's PNG writer (WritePng, declared in image.h): 8-bit RGBA, every
// row filtered against the one above, deflated in strips side by side. A
// window's screenshot is written as the run ends, so this is on the way out of
// every screenshot run: trying every filter on every row (what general writers
// do) costs more than all of the deflate, for a file a few percent smaller.

#if !defined(__EMSCRIPTEN__)  // the browser's pictures are written by stb's writer (image.cpp)

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/striped_deflate.h"

namespace swish {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk: its length, its type, its data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + size));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool WritePng(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    const std::size_t stride = std::size_t(image.width()) * 4;
    const std::size_t rows = std::size_t(image.height());

    // Each row behind its filter byte (2: "up"), as the differences from the
    // row above it; made strip by strip on the deflate's threads.
    const std::size_t line = stride + 1;
    auto filtered = [&image, stride, line](std::size_t begin, std::size_t size, std::uint8_t* out) {
        while (size > 0) {
            const std::size_t y = begin / line, at = begin % line, n = std::min(size, line - at);
            std::size_t from = at;
            if (from == 0) {
                *out++ = 2;
                ++from;
            }
            // Bytes [from - 1, at + n - 1) of row y.
            const std::uint8_t* row = image.data() + y * stride;
            const std::size_t x0 = from - 1, x1 = at + n - 1;
            if (y == 0) {
                std::memcpy(out, row + x0, x1 - x0);
            } else {
                const std::uint8_t* above = row - stride;
                for (std::size_t x = x0; x < x1; ++x) out[x - x0] = static_cast<std::uint8_t>(row[x] - above[x]);
            }
            out += x1 - x0;
            begin += n;
            size -= n;
        }
    };
    const std::vector<std::uint8_t> deflated = DeflateInStrips(line * rows, filtered);
    if (deflated.empty()) return false;

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, filtered by row, not interlaced
    std::vector<std::uint8_t> file(kSignature, kSignature + 8);
    file.reserve(deflated.size() + 64);
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", deflated.data(), deflated.size());
    PutChunk(file, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace swish

#endif

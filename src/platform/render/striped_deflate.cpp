#include "platform/render/striped_deflate.h"

#if !defined(__EMSCRIPTEN__)  // the browser build writes no pictures

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

namespace swish {

namespace {

constexpr std::size_t kWindowBytes = 32 * 1024;  // what deflate can look back over
constexpr unsigned kMostThreads = 16;

struct Strip {
    std::size_t begin = 0;
    std::size_t size = 0;
    std::size_t dictionarySize = 0;  // the bytes just before the strip it starts from (none for the first)
    bool last = false;
    std::vector<std::uint8_t> out;  // raw deflate data, ending on a byte boundary unless last
    uLong adler = 1;                 // the strip's own Adler-32
    bool ok = false;
};

// Deflates one strip as raw deflate data: the last strip finishes the stream,
// the others end with a sync flush so that the next one follows on a byte boundary.
void Deflate(Strip& s, const DeflateSource& source) {
    // The dictionary and the strip, as the source makes them.
    std::vector<std::uint8_t> input(s.dictionarySize + s.size);
    source(s.begin - s.dictionarySize, input.size(), input.data());
    const std::uint8_t* data = input.data() + s.dictionarySize;
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    bool ok = s.dictionarySize == 0 ||
              deflateSetDictionary(&z, input.data(), static_cast<uInt>(s.dictionarySize)) == Z_OK;
    s.out.resize(deflateBound(&z, static_cast<uLong>(s.size)) + 16);  // room for the flush's empty block
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(s.size);
    z.next_out = s.out.data();
    z.avail_out = static_cast<uInt>(s.out.size());
    if (ok) {
        const int result = deflate(&z, s.last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = s.last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    }
    s.out.erase(s.out.end() - std::ptrdiff_t(z.avail_out), s.out.end());  // what deflate left unwritten
    deflateEnd(&z);
    s.adler = adler32(1, data, static_cast<uInt>(s.size));
    s.ok = ok;
}

}  // namespace

std::vector<std::uint8_t> DeflateInStrips(std::size_t size, const DeflateSource& source) {
    const std::size_t count = std::max<std::size_t>(1, (size + kDeflateStripBytes - 1) / kDeflateStripBytes);
    std::vector<Strip> strips(count);
    for (std::size_t i = 0; i < count; ++i) {
        Strip& s = strips[i];
        s.begin = i * kDeflateStripBytes;
        s.size = std::min(kDeflateStripBytes, size - std::min(size, s.begin));
        s.dictionarySize = std::min(s.begin, kWindowBytes);
        s.last = i + 1 == count;
    }

    // Each thread takes the next strip nobody has taken; this one works too.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) Deflate(strips[i], source);
    };
    const unsigned helpers =
        static_cast<unsigned>(std::min<std::size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads))) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the strips left are this thread's
        }
    }
    work();
    for (std::thread& t : threads) t.join();

    // The zlib header (deflate, a 32 kB window, the fastest level), the strips, the Adler-32 of all.
    std::vector<std::uint8_t> stream = {0x78, 0x01};
    uLong adler = 1;
    for (const Strip& s : strips) {
        if (!s.ok) return {};
        stream.insert(stream.end(), s.out.begin(), s.out.end());
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.size));
    }
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(adler >> shift));
    return stream;
}

std::vector<std::uint8_t> DeflateInStrips(const std::uint8_t* data, std::size_t size) {
    return DeflateInStrips(size, [data](std::size_t begin, std::size_t n, std::uint8_t* out) {
        if (n > 0) std::memcpy(out, data + begin, n);
    });
}

}  // namespace swish

#endif

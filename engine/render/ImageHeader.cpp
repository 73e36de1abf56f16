/*
 * Finds an image's format and dimensions from its leading bytes without decoding pixels.
 * ReadImageHeader hands the buffer to one reader per format; each checks its signature, locates
 * the size fields and passes them through Sized, which applies the common limits. Truncated or
 * malformed input yields no result, so every read has to follow a bounds check.
 */
#include "engine/render/ImageHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Borrowed view of the input. The integer readers don't check bounds; call Has for the range
// first.
struct Bytes {
    const unsigned char* p;
    std::size_t n;
    // Subtracts only after offset is known to be within n, so a huge count or offset can't wrap
    // around.
    bool Has(std::size_t offset, std::size_t count) const { return offset <= n && count <= n - offset; }
    // Big-endian: bytes 01 C2 give 450.
    uint32_t Be16(std::size_t o) const { return uint32_t(p[o]) << 8 | p[o + 1]; }
    uint32_t Be32(std::size_t o) const { return Be16(o) << 16 | Be16(o + 2); }
    uint32_t Le16(std::size_t o) const { return uint32_t(p[o + 1]) << 8 | p[o]; }
    uint32_t Le24(std::size_t o) const { return uint32_t(p[o + 2]) << 16 | Le16(o); }
    uint32_t Le32(std::size_t o) const { return uint32_t(p[o + 3]) << 24 | Le24(o); }
    bool Starts(std::size_t o, const char* text) const {
        const std::size_t len = std::strlen(text);
        return Has(o, len) && std::memcmp(p + o, text, len) == 0;
    }
};

// Keeps both sides well within int, so the casts in Sized lose nothing.
constexpr int64_t kMaxSide = 1 << 24;

// Takes 64-bit values so that unsigned 32-bit fields and negated heights arrive intact before the
// range test.
std::optional<ImageHeaderInfo> Sized(ImageFormat f, int64_t w, int64_t h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return ImageHeaderInfo{f, static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageHeaderInfo> Png(const Bytes& b) {
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4).
    if (!b.Has(0, 24) || std::memcmp(b.p, kSig, 8) != 0 || !b.Starts(12, "IHDR")) return std::nullopt;
    return Sized(ImageFormat::Png, b.Be32(16), b.Be32(20));
}

// Walks the marker segments up to the first start-of-frame.
std::optional<ImageHeaderInfo> Jpeg(const Bytes& b) {
    if (!b.Has(0, 3) || b.p[0] != 0xFF || b.p[1] != 0xD8) return std::nullopt;
    std::size_t o = 2;
    while (b.Has(o, 2)) {
        if (b.p[o] != 0xFF) return std::nullopt;
        const unsigned char marker = b.p[o + 1];
        if (marker == 0xFF) {  // fill byte
            ++o;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            o += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the scan
        if (!b.Has(o + 2, 2)) return std::nullopt;
        const uint32_t length = b.Be16(o + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC fall inside this range but don't start a frame, so they are skipped as
        // ordinary segments.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (!b.Has(o + 4, 5)) return std::nullopt;
            // Height is stored before width, after one byte of sample precision.
            return Sized(ImageFormat::Jpeg, b.Be16(o + 7), b.Be16(o + 5));
        }
        // The length counts its own two bytes but not the marker's two. A segment at 2 with length
        // 16 puts the next marker at 20.
        o += 2 + length;
    }
    return std::nullopt;
}

// The logical screen, then the blocks up to the first image descriptor.
std::optional<ImageHeaderInfo> Gif(const Bytes& b) {
    if (!(b.Starts(0, "GIF87a") || b.Starts(0, "GIF89a")) || !b.Has(0, 13)) return std::nullopt;
    int64_t w = b.Le16(6), h = b.Le16(8);
    std::size_t o = 13;
    // Skips the global colour table, three bytes per entry: low bits of 7 give 3 << 8 = 768 bytes.
    if (b.p[10] & 0x80) o += 3u << ((b.p[10] & 7) + 1);
    while (b.Has(o, 1)) {
        const unsigned char block = b.p[o];
        if (block == 0x2C) {
            if (!b.Has(o, 10)) return std::nullopt;
            // A frame may reach beyond the logical screen, so the larger extent wins: screen width
            // 100 with a frame at 90, 20 wide, gives 110.
            w = std::max<int64_t>(w, b.Le16(o + 1) + b.Le16(o + 5));
            h = std::max<int64_t>(h, b.Le16(o + 3) + b.Le16(o + 7));
            return Sized(ImageFormat::Gif, w, h);
        }
        if (block != 0x21 || !b.Has(o, 2)) return std::nullopt;
        o += 2;  // extension introducer and label, then sub-blocks up to an empty one
        for (;;) {
            if (!b.Has(o, 1)) return std::nullopt;
            const std::size_t len = b.p[o];
            // Advances before testing for the empty sub-block, so the next block is read from just
            // past the terminator.
            o += 1 + len;
            if (len == 0) break;
        }
    }
    return std::nullopt;
}

std::optional<ImageHeaderInfo> Bmp(const Bytes& b) {
    if (!b.Starts(0, "BM") || !b.Has(0, 26)) return std::nullopt;
    // This header stores 16-bit sides; the later ones use signed 32-bit fields.
    if (b.Le32(14) == 12) return Sized(ImageFormat::Bmp, b.Le16(18), b.Le16(20));  // the old core header
    const int64_t w = static_cast<int32_t>(b.Le32(18));
    // Restores the sign, then widens, so even the lowest 32-bit value can be negated without
    // overflow.
    const int64_t h = static_cast<int32_t>(b.Le32(22));
    return Sized(ImageFormat::Bmp, w, h < 0 ? -h : h);  // negative height: rows top first
}

std::optional<ImageHeaderInfo> Webp(const Bytes& b) {
    if (!b.Starts(0, "RIFF") || !b.Starts(8, "WEBP") || !b.Has(12, 8)) return std::nullopt;
    const std::size_t d = 20;  // the first chunk's data
    // Lossy data: three bytes of frame tag, a fixed start code, then the sides. The low 14 bits
    // are the size and the top two a scaling hint, hence the mask.
    if (b.Starts(12, "VP8 ") && b.Has(d, 10) && b.p[d + 3] == 0x9D && b.p[d + 4] == 0x01 &&
        b.p[d + 5] == 0x2A)
        return Sized(ImageFormat::Webp, b.Le16(d + 6) & 0x3FFF, b.Le16(d + 8) & 0x3FFF);
    if (b.Starts(12, "VP8L") && b.Has(d, 5) && b.p[d] == 0x2F) {
        // Lossless data packs width minus one into the low 14 bits and height minus one into the
        // next 14.
        const uint32_t bits = b.Le32(d + 1);
        return Sized(ImageFormat::Webp, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    // The extended header holds the canvas size as 24-bit values, again minus one.
    if (b.Starts(12, "VP8X") && b.Has(d, 10))
        return Sized(ImageFormat::Webp, int64_t(b.Le24(d + 4)) + 1, int64_t(b.Le24(d + 7)) + 1);
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeaderInfo> ReadImageHeader(const void* data, std::size_t size) {
    if (!data || size == 0) return std::nullopt;
    const Bytes b{static_cast<const unsigned char*>(data), size};
    // The signatures exclude one another, so the order doesn't affect the result.
    for (auto* read : {Png, Jpeg, Gif, Bmp, Webp})
        if (auto info = read(b)) return info;
    return std::nullopt;
}

const char* ImageFormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png:
            return "PNG";
        case ImageFormat::Jpeg:
            return "JPG";
        case ImageFormat::Gif:
            return "GIF";
        case ImageFormat::Bmp:
            return "BMP";
        case ImageFormat::Webp:
            return "WEBP";
    }
    // Reached only by a value outside the enum.
    return "";
}

}  // namespace engine

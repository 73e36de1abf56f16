/*
 * Builds a PNG file in memory from raw pixels. EncodePng puts a filter byte before each row,
 * StoredZlib wraps the rows in a zlib stream, and PutChunk frames the header, the data and the end
 * marker. Two checksums are involved: Adler-32 over the uncompressed rows and CRC-32 over each
 * chunk.
 */
#include "devserver/Png.h"

#include <algorithm>
#include <array>

namespace devserver {
namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
    // Built once, on the first call, and reused afterwards.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        crc = table[(crc ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (const char c : bytes) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the chunk type and the data but not the length, so it starts here.
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    PutBigEndian(out, Crc32(out, typeAt));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::string StoredZlib(const std::string& raw) {
    std::string out = {'\x78', '\x01'};
    std::size_t at = 0;
    // Runs at least once, so empty input still yields the final block that a deflate stream needs.
    // For 70000 bytes it writes a block of 65535 and a last one of 4465.
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? '\x01' : '\x00');
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        // A stored block repeats its length with all bits inverted, low byte first like the length
        // itself.
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

// The caller must supply at least width * height * 4 bytes; the size is not checked here.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string raw;
    // One extra byte per row for the filter: a 2 by 2 image takes 2 * (2 * 4 + 1) = 18 bytes.
    raw.reserve(static_cast<std::size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // filter: none
        const auto* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        raw.append(reinterpret_cast<const char*>(row), static_cast<std::size_t>(width) * 4);
    }
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // Built from a character list because a plain string literal would end at its first zero byte.
    header +=
        std::string{'\x08', '\x06', '\0', '\0', '\0'};  // 8 bits, RGBA, deflate, no filter set, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace devserver

/*
 * Measures and rasterises text with SDL_ttf from a font file held in memory. Open loads the bytes
 * and starts the library, and Font then opens and caches one TTF_Font per size for the other
 * methods. Those fonts keep reading from data_, so the buffer must stay unchanged while they are
 * open. After loading, a failure yields zero, false, an empty mask or a fallback height.
 */
#include "engine/render/TtfFontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {
constexpr int kMinSize = 4, kMaxSize = 256;
}

std::unique_ptr<TtfFontFace> TtfFontFace::Open(const std::string& path, int faceIndex) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogLine("text: font file not found: " + path);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<TtfFontFace> face(new TtfFontFace());
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // The upper bound keeps the size within the int that Font passes to SDL. A failed tellg gives
    // -1 and leaves data_ empty, which the check below reports.
    if (size > 0 && size < (std::streamoff(1) << 30)) {
        face->data_.resize(static_cast<size_t>(size));
        if (!in.read(reinterpret_cast<char*>(face->data_.data()), size)) face->data_.clear();
    }
    face->faceIndex_ = faceIndex;
    if (face->data_.empty()) {
        LogLine("text: font file is empty: " + path);
        return nullptr;
    }
    if (TTF_Init() != 0) {
        LogLine(std::string("text: TTF_Init failed: ") + TTF_GetError());
        return nullptr;
    }
    // Set only after TTF_Init succeeds, so the destructor calls TTF_Quit exactly when there is an
    // init to balance, even on the early return below.
    face->ttfInit_ = true;
    // Open one size now so a corrupt file is caught here rather than at first draw.
    if (!face->Font(24)) {
        LogLine("text: cannot load font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    return face;
}

TtfFontFace::~TtfFontFace() {
    // Fonts must be closed before TTF_Quit, and while data_ still exists; members are destroyed
    // only after this body has run.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
}

TTF_Font* TtfFontFace::Font(int sizePx) {
    // Clamping before the lookup lets out-of-range sizes share an entry: 2 uses the font for 4,
    // and 1000 the one for 256.
    sizePx = std::clamp(sizePx, kMinSize, kMaxSize);
    auto it = fonts_.find(sizePx);
    if (it != fonts_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    if (!rw) return nullptr;
    // The argument 1 hands rw to SDL_ttf, which closes it with the font or when opening fails, so
    // it must not be freed here.
    TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, sizePx, faceIndex_);
    if (!f) return nullptr;
    TTF_SetFontKerning(f, 0);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[sizePx] = f;
    return f;
}

int TtfFontFace::LineHeight(int sizePx) {
    TTF_Font* f = Font(sizePx);
    return f ? TTF_FontHeight(f) : std::max(1, sizePx);
}

int TtfFontFace::Advance(char32_t cp, int sizePx) {
    TTF_Font* f = Font(sizePx);
    int minx, maxx, miny, maxy, adv = 0;
    if (!f || TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return adv;
}

bool TtfFontFace::HasGlyph(char32_t cp) {
    // Glyph coverage does not depend on size, so this reuses the size that Open has already
    // cached.
    TTF_Font* f = Font(24);
    return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

int TtfFontFace::MeasureRun(std::u32string_view run, int sizePx) {
    TTF_Font* f = Font(sizePx);
    if (!f || run.empty()) return 0;
    const std::string s = EncodeUtf8(run);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

AlphaMask TtfFontFace::RenderRun(std::u32string_view run, int sizePx) {
    AlphaMask m;
    TTF_Font* f = Font(sizePx);
    if (!f || run.empty()) return m;
    const std::string s = EncodeUtf8(run);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return m;  // e.g. a run of zero width
    // The loop below reads four bytes per pixel, so any other format is converted first.
    if (surf->format->BytesPerPixel != 4) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surf);
        if (!conv) return m;
        surf = conv;
    }
    if (SDL_LockSurface(surf) == 0) {
        m.width = surf->w;
        m.height = surf->h;
        m.a.resize(static_cast<size_t>(m.width) * m.height);
        const SDL_PixelFormat* fmt = surf->format;
        for (int y = 0; y < surf->h; ++y) {
            // Rows are stepped by pitch, since a surface row may be longer than its visible
            // pixels.
            const auto* row =
                reinterpret_cast<const Uint8*>(surf->pixels) + static_cast<size_t>(y) * surf->pitch;
            for (int x = 0; x < surf->w; ++x) {
                Uint32 px;
                SDL_memcpy(&px, row + x * 4, 4);
                // The text is drawn in white, so its coverage lies in alpha alone; the format's
                // mask and shift find it whatever the channel order.
                m.a[static_cast<size_t>(y) * m.width + x] =
                    static_cast<uint8_t>((px & fmt->Amask) >> fmt->Ashift);
            }
        }
        SDL_UnlockSurface(surf);
    }
    SDL_FreeSurface(surf);
    return m;
}

}  // namespace engine

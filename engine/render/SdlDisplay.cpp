/*
 * Shows draw lists in an SDL window and turns SDL events into InputEvents. CreateSdlDisplay builds
 * the window and renderer and hands both to SdlDisplay, which owns them from then on. Present
 * draws a list, shows it and keeps a copy, which ReadPixels draws again to read it back. Sprites
 * and text get their textures from one cache keyed by image and look; it follows image versions,
 * is pruned by frame number and is emptied when the render device resets.
 */
#include "engine/render/SdlDisplay.h"
#include "engine/render/TextPlacement.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Look.h"
#include "engine/render/TextEngine.h"

namespace engine {
namespace {

SDL_Color ToSdl(const Color& c) {
    const Rgba8 p = ToRgba8(c);
    return {p.r, p.g, p.b, p.a};
}

// Keys without a match become Unknown; the event still carries the SDL key code, so they can be
// told apart.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

// Swaps SDL's numbering for the one InputEvent uses. Further buttons keep their SDL number, so the
// first extra one stays 4.
int MapButton(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_MIDDLE ? 1 : b == SDL_BUTTON_RIGHT ? 2 : b;
}

class SdlDisplay final : public Display {
  public:
    // Takes ownership of the window and renderer, which the destructor destroys.
    SdlDisplay(SDL_Window* w, SDL_Renderer* r, std::shared_ptr<TextEngine> text)
        : window_(w), renderer_(r), text_(std::move(text)) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            // A reported limit of 0 means the renderer states none, so 16384 stands in for it.
            maxTexture_ = std::min(info.max_texture_width > 0 ? info.max_texture_width : 16384,
                                   info.max_texture_height > 0 ? info.max_texture_height : 16384);
            LogLine(std::string("display: SDL renderer '") + info.name + "'");
        }
    }
    ~SdlDisplay() override {
        // Textures go first, because destroying the renderer frees those that belong to it and
        // would leave the cache with dangling pointers. The last call balances the
        // SDL_InitSubSystem in CreateSdlDisplay.
        DropTextures();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Present(const DrawList& list, Color clear) override {
        Draw(list, clear);
        SDL_RenderPresent(renderer_);
        last_ = list;
        lastClear_ = clear;
        haveFrame_ = true;
    }

    // Measured in framebuffer pixels, which on a high-DPI screen can outnumber the window's own
    // units.
    SizeI Size() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }

    // Presenting leaves the back buffer undefined, so the last list is drawn again and read back unshown.
    Image ReadPixels() override {
        if (!haveFrame_) return Image();
        // This counts as a frame for the texture cache too, and it uses the current output size,
        // which may differ from the size at the last Present.
        Draw(last_, lastClear_);
        const SizeI s = Size();
        Image img(s.width, s.height);
        if (img.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.MutableData(),
                                                s.width * 4) != 0) {
            LogLine(std::string("display: read pixels failed: ") + SDL_GetError());
            return Image();
        }
        return img;
    }

    // Appends to `out` without clearing it and drains SDL's queue completely.
    void PollEvents(std::vector<InputEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    out.push_back(InputEvent::QuitRequest());
                    break;
                case SDL_WINDOWEVENT:
                    // SDL sends this event for every size change, whether made by the user or by
                    // the program.
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        const SizeI s = Size();
                        out.push_back(InputEvent::Resize(s.width, s.height));
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    const Vec2 p = ToPixels(e.button.x, e.button.y);
                    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    const int b = MapButton(e.button.button);
                    // `held` is set only when the primary button goes down; a release and the
                    // other buttons report false.
                    out.push_back(InputEvent::Pointer(
                        down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, p.x, p.y,
                        down && b == 0, b));
                    break;
                }
                case SDL_MOUSEMOTION: {
                    const Vec2 p = ToPixels(e.motion.x, e.motion.y);
                    out.push_back(InputEvent::Pointer(InputEvent::Type::PointerMove, p.x, p.y,
                                                      (e.motion.state & SDL_BUTTON_LMASK) != 0));
                    break;
                }
                case SDL_KEYDOWN:
                    // Auto-repeat is dropped, so a key held down gives a single event.
                    if (!e.key.repeat)
                        out.push_back(InputEvent::KeyPress(MapKey(e.key.keysym.sym), e.key.keysym.sym));
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    LogLine("display: render device reset, rebuilding textures");
                    // Textures may have lost their contents. With the cache empty, the next draw
                    // creates and uploads them again from the images.
                    DropTextures();
                    break;
                default:
                    break;
            }
        }
    }

    TextEngine& Text() override { return *text_; }

  private:
    // One cached texture for an image in one look. `version` is the image version last uploaded
    // and `lastUsed` a frame number; `owner` is weak so that the cache does not keep the image
    // alive.
    struct Tex {
        SDL_Texture* tex = nullptr;
        uint64_t version = 0;
        int w = 0, h = 0;
        std::weak_ptr<const Image> owner;
        uint64_t lastUsed = 0;
    };

    // Converts window units to framebuffer pixels. With an 800-wide window and a 1600-wide
    // framebuffer, x 100 becomes 200; a window size of 0 falls back to a factor of 1.
    Vec2 ToPixels(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const SizeI s = Size();
        const float sx = ww > 0 ? float(s.width) / ww : 1.f, sy = wh > 0 ? float(s.height) / wh : 1.f;
        return {x * sx, y * sy};
    }

    void DropTextures() {
        for (auto& [k, t] : textures_)
            if (t.tex) SDL_DestroyTexture(t.tex);
        textures_.clear();
    }

    // Drops textures whose image is gone or that were not drawn for more than 120 frames. An entry
    // last used in frame 100 is kept at frame 220 and is due from 221.
    void Purge() {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.owner.expired() || it->second.lastUsed + 120 < frame_) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Returns a texture that stays owned by the cache, uploading only if the image changed. Null
    // means the image is missing, empty or too large or the texture could not be created, and
    // callers then draw nothing.
    SDL_Texture* TextureFor(const ImageRef& img, Look look) {
        if (!img || img->empty()) return nullptr;
        if (img->width() > maxTexture_ || img->height() > maxTexture_) return nullptr;
        // Each image id gets four consecutive keys, enough for the three looks: id 5 uses 20, 21
        // and 22.
        Tex& t = textures_[img->id() * 4 + static_cast<uint64_t>(look)];
        t.lastUsed = frame_;
        if (t.tex && t.version == img->version()) return t.tex;
        // A texture's size is fixed at creation, so a resized image needs a new one; with the same
        // size the old one is refilled.
        if (t.tex && (t.w != img->width() || t.h != img->height())) {
            SDL_DestroyTexture(t.tex);
            t.tex = nullptr;
        }
        if (!t.tex) {
            t.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      img->width(), img->height());
            if (!t.tex) {
                LogLine(std::string("display: cannot create texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
            t.w = img->width();
            t.h = img->height();
        }
        if (look == Look::Normal) {
            SDL_UpdateTexture(t.tex, nullptr, img->data(), img->width() * 4);
        } else {
            // The look is applied to a copy, since the image itself may be drawn elsewhere with
            // another look. The buffer is a member so that its memory is reused.
            scratch_.assign(img->data(), img->data() + static_cast<size_t>(img->width()) * img->height());
            for (Rgba8& p : scratch_) p = ApplyLook(p, look);
            SDL_UpdateTexture(t.tex, nullptr, scratch_.data(), img->width() * 4);
        }
        t.version = img->version();
        t.owner = img;
        return t.tex;
    }

    // Called for every command. Without the null case, a clip set by one command would carry over
    // to the next one that has none.
    void SetClip(const std::optional<RectI>& clip) {
        if (clip) {
            const SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
    }

    // Maps the corners of the unit square through `xf`, so the transform alone carries size,
    // position and rotation. The two triangles share the diagonal between corners 1 and 2.
    void Quad(SDL_Texture* tex, const Affine& xf, float u0, float v0, float u1, float v1, SDL_Color c) {
        SDL_Vertex v[4];
        const Vec2 p[4] = {xf.Apply({0, 0}), xf.Apply({1, 0}), xf.Apply({0, 1}), xf.Apply({1, 1})};
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {uv[i][0], uv[i][1]}};
        static constexpr int kIdx[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(renderer_, tex, v, 4, kIdx, 6);
    }

    void DrawSprite(const SpriteCmd& s) {
        SDL_Texture* tex = TextureFor(s.image, s.look);
        if (!tex) return;
        const float w = float(s.image->width()), h = float(s.image->height());
        Rect src = s.src;
        // An empty source rectangle stands for the whole image.
        if (src.width <= 0 || src.height <= 0) src = {0, 0, w, h};
        // Texture coordinates are shares of the image size: a 32-pixel piece starting at x 32 of a
        // 128-wide image spans 0.25 to 0.5.
        Quad(tex, s.xf, src.x / w, src.y / h, src.xMax() / w, src.yMax() / h, ToSdl(s.tint));
    }

    // Rounded rectangle as a fan plus a one-pixel fringe fading to transparent, for antialiased edges.
    void DrawRect(const RectCmd& rc) {
        const Rect& r = rc.rect;
        // Written as a negation so that NaN sizes are rejected as well.
        if (!(r.width > 0 && r.height > 0)) return;
        const float rad = std::clamp(rc.radius, 0.f, std::min(r.width, r.height) * 0.5f);
        // At least half a pixel, so that the inner ring's radius, R - 0.5, cannot go negative; a
        // square corner has inner radius 0 and a one-pixel fringe.
        const float R = std::max(rad, 0.5f);
        // Larger corners get more steps, up to 16: radius 10 uses 5 segments, which is 6 points a
        // corner.
        const int seg = std::clamp(static_cast<int>(std::ceil(rad * 0.5f)), 1, 16);
        const SDL_Color in = ToSdl(rc.color);
        // The fringe keeps the fill's colour and loses only alpha, so edges fade without turning
        // dark.
        SDL_Color outC = in;
        outC.a = 0;
        verts_.clear();
        idx_.clear();
        verts_.push_back({{r.x + r.width * 0.5f, r.y + r.height * 0.5f}, in, {0, 0}});
        // Bottom right, bottom left, top left, top right: the order in which the angle sweeps with
        // y pointing down. Another order would make the outline cross itself.
        const Vec2 centres[4] = {{r.xMax() - R, r.yMax() - R},
                                 {r.x + R, r.yMax() - R},
                                 {r.x + R, r.y + R},
                                 {r.xMax() - R, r.y + R}};
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i <= seg; ++i) {
                const float ang = (k * 90.f + 90.f * i / seg) * 3.14159265f / 180.f;
                const float cx = std::cos(ang), sy = std::sin(ang);
                verts_.push_back(
                    {{centres[k].x + cx * (R - 0.5f), centres[k].y + sy * (R - 0.5f)}, in, {0, 0}});
                verts_.push_back(
                    {{centres[k].x + cx * (R + 0.5f), centres[k].y + sy * (R + 0.5f)}, outC, {0, 0}});
            }
        }
        // Vertex 0 is the centre, followed by pairs of one inner and one outer vertex. Radius 10
        // gives 24 pairs, 49 vertices in total.
        const int ring = static_cast<int>((verts_.size() - 1) / 2);
        for (int i = 0; i < ring; ++i) {
            // Odd indices are inner vertices and the next even ones their outer partners. The
            // modulo joins the last pair to the first and closes the ring.
            const int a = 1 + 2 * i, b = 1 + 2 * ((i + 1) % ring);
            // One fan triangle from the centre to the inner ring, then two that fill the fringe
            // between the rings.
            idx_.insert(idx_.end(), {0, a, b, a, a + 1, b, b, a + 1, b + 1});
        }
        SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                           static_cast<int>(idx_.size()));
    }

    // Text is rasterised to an image and then drawn like a sprite, through the same texture cache.
    // The white vertex colour leaves the image's own colours unchanged.
    void DrawText(const TextCmd& tc) {
        if (tc.utf8.empty()) return;
        const TextRequest req = TextRequestFor(tc);
        const TextImage ti = text_->Rasterize(req);
        SDL_Texture* tex = TextureFor(ti.image, Look::Normal);
        if (!tex) return;
        const Affine xf = TextQuad(tc, ti);
        Quad(tex, xf, 0, 0, 1, 1, SDL_Color{255, 255, 255, 255});
    }

    // Draws without showing, which lets ReadPixels share it with Present. The frame number goes up
    // first, so textures touched below are stamped with this frame.
    void Draw(const DrawList& list, Color clear) {
        ++frame_;
        const SDL_Color c = ToSdl(clear);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        for (const DrawCmd& cmd : list) {
            // Commands run in list order, so later ones cover earlier ones; each sets its own clip
            // before drawing.
            std::visit(
                [&](const auto& d) {
                    SetClip(d.clip);
                    using T = std::decay_t<decltype(d)>;
                    if constexpr (std::is_same_v<T, SpriteCmd>) DrawSprite(d);
                    if constexpr (std::is_same_v<T, RectCmd>) DrawRect(d);
                    if constexpr (std::is_same_v<T, TextCmd>) DrawText(d);
                },
                cmd);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Runs every 64th frame, after drawing, when the textures of this frame have a fresh stamp
        // and cannot be dropped for age.
        if ((frame_ & 63) == 0) Purge();
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::shared_ptr<TextEngine> text_;
    std::unordered_map<uint64_t, Tex> textures_;
    std::vector<Rgba8> scratch_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
    // A copy of the last presented list. The images it refers to are needed again if ReadPixels is
    // called.
    DrawList last_;
    Color lastClear_ = Color::Black();
    bool haveFrame_ = false;
    uint64_t frame_ = 0;
    int maxTexture_ = 16384;
};

}  // namespace

// Acquires video, window and renderer in that order. A failure releases what was already acquired,
// logs the reason and returns null.
std::unique_ptr<Display> CreateSdlDisplay(const SdlDisplayOptions& o) {
    auto fail = [](const std::string& what) -> std::unique_ptr<Display> {
        LogLine("no display available: " + what + " (use --headless)");
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("SDL video init failed: ") + SDL_GetError());
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, o.size.width), std::max(1, o.size.height),
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        // The message is copied before the clean-up, since further SDL calls may replace it.
        const std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("cannot create window: " + err);
    }
    SDL_Renderer* r = nullptr;
    if (!o.forceSoftware)
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Reached when software was asked for or the accelerated renderer could not be created;
    // `vsync` has no effect on this path.
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        const std::string err = SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("cannot create renderer: " + err);
    }
    // A TextEngine passed in is shared with the caller; otherwise the display gets one of its own.
    auto text = o.text ? o.text : std::make_shared<TextEngine>();
    return std::make_unique<SdlDisplay>(w, r, std::move(text));
}

}  // namespace engine

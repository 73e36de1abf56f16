/*
 * Checks how colour tags become glyphs that each carry an index into a colour table. Show turns
 * the parsed result back into a string, so one table of inputs and expected strings covers
 * nesting, the return to an outer colour and tags left as plain text. The other tests deal with
 * alpha, broken UTF-8 and extreme input.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Glyphs back as UTF-8, with each colour change shown as [r,g,b,a] in bytes.
std::string Show(const RichText& t) {
    std::string out;
    // Index 0 is the base colour, so text that starts untagged shows no colour mark.
    int last = 0;
    for (const RichGlyph& g : t.glyphs) {
        // Compares table indices, not colours, so two entries with equal colours would still show
        // a mark.
        if (g.color != last) {
            const Rgba8 c = ToRgba8(t.colors[g.color]);
            char buf[32];
            // The longest mark, [255,255,255,255], takes 17 characters and a terminator, well
            // within the buffer.
            std::snprintf(buf, sizeof buf, "[%d,%d,%d,%d]", c.r, c.g, c.b, c.a);
            out += buf;
            last = g.color;
        }
        AppendUtf8(out, g.cp);
    }
    return out;
}

TEST(RichTextTest, ParsesColourTagsAndKeepsEverythingElseLiteral) {
    struct Case {
        const char* in;
        const char* shown;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"a<color=#FF8000>b</color>c", "a[255,128,0,255]b[255,255,255,255]c"},
        {"<color=#00FF0080>x</color>", "[0,255,0,128]x"},
        {"<color=Red>x</color>", "[255,0,0,255]x"},
        {"<color=\"blue\">x</color>", "[0,0,255,255]x"},
        {"<color=red>a<color=#0000FF>b</color>c</color>d",
         "[255,0,0,255]a[0,0,255,255]b[255,0,0,255]c[255,255,255,255]d"},
        {"剩余<color=yellow>3</color>次", "剩余[255,255,0,255]3[255,255,255,255]次"},
        // Unknown or malformed tags are text.
        {"<b>x</b>", "<b>x</b>"},
        {"<color=#zzzzzz>x", "<color=#zzzzzz>x"},
        {"<color=notacolour>x", "<color=notacolour>x"},
        {"<color=red", "<color=red"},
        {"</color>x", "</color>x"},
        {"<color=>x", "<color=>x"},
        {"a < b > c", "a < b > c"},
        {"<color=red>unclosed", "[255,0,0,255]unclosed"},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(ParseRichText(c.in, Color::White())), c.shown) << c.in;
}

TEST(RichTextTest, TagAlphaIsScaledByBaseAlpha) {
    const RichText t = ParseRichText("<color=#FF000080>x", Color(1, 1, 1, 0.5f));
    ASSERT_EQ(t.glyphs.size(), 1u);
    // The tag gives 128/255, about 0.502, and the base alpha halves it to about 0.25.
    EXPECT_NEAR(t.colors[t.glyphs[0].color].a, 0.25f, 0.01f);
}

TEST(RichTextTest, InvalidUtf8DecodesAsReplacementCharacters) {
    // In order: a byte that is never valid, a three-byte sequence cut short, an overlong slash and
    // an encoded surrogate. The loop below does not fix how many replacement characters each one
    // yields.
    const std::string bad = std::string("a\xff") + "\xe4\xb8" + "\xc0\xaf" + "\xed\xa0\x80";
    const RichText t = ParseRichText(bad, Color::White());
    ASSERT_FALSE(t.glyphs.empty());
    EXPECT_EQ(t.glyphs[0].cp, U'a');
    for (size_t i = 1; i < t.glyphs.size(); ++i) EXPECT_EQ(t.glyphs[i].cp, 0xFFFDu);
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(U"本局\U0001F600")), U"本局\U0001F600");
}

TEST(RichTextTest, DeepNestingAndManyTagsStayBounded) {
    std::string s;
    // More open tags than the 65535 colours allowed below, followed by 10000 more closing tags
    // than were opened. Unmatched closing tags are plain text, so only the first glyph is checked:
    // it shows that no opening tag leaked out as text.
    for (int i = 0; i < 70000; ++i) s += "<color=red>";
    s += "x";
    for (int i = 0; i < 80000; ++i) s += "</color>";
    const RichText t = ParseRichText(s, Color::White());
    ASSERT_FALSE(t.glyphs.empty());
    EXPECT_EQ(t.glyphs[0].cp, U'x');
    EXPECT_LE(t.colors.size(), 65535u);
}

}  // namespace
}  // namespace engine

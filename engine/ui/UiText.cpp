/*
 * Gives callers the text engine last set, or one built on the first call that finds none set.
 */
#include "engine/ui/UiText.h"

#include <memory>

namespace engine {
namespace {
TextEngine* g_text = nullptr;

TextEngine& DefaultText() {
    static std::unique_ptr<TextEngine> text = std::make_unique<TextEngine>();
    return *text;
}
}  // namespace

TextEngine& UiText() {
    return g_text ? *g_text : DefaultText();
}

void SetUiText(TextEngine* engine) {
    g_text = engine;
}

}  // namespace engine

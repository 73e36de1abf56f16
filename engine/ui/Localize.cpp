/*
 * Holds the captions in one static map that an engine reset empties, and copies the caption found
 * there into the Text on the same object. The copy is made when the component is enabled or given
 * a term, so a translation stored later shows only after the next such call.
 */
#include "engine/ui/Localize.h"

#include <map>

#include "engine/core/StaticReset.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
std::map<std::string, std::string, std::less<>>& Table() {
    static std::map<std::string, std::string, std::less<>> table;
    // The comma expression makes the registration part of a static initialiser, so the callback is
    // added once, on first use.
    static const bool registered = (OnEngineReset([] { table.clear(); }), true);
    (void)registered;
    return table;
}
}  // namespace

void Localization::SetTranslation(const std::string& term, std::string text) {
    Table()[term] = std::move(text);
}

bool Localization::HasTerm(const std::string& term) {
    return Table().contains(term);
}

std::string Localization::Translate(const std::string& term) {
    auto it = Table().find(term);
    return it != Table().end() ? it->second : term;
}

void Localize::SetTerm(std::string term) {
    term_ = std::move(term);
    Apply();
}

void Localize::Apply() {
    if (term_.empty()) return;
    if (auto* label = GetComponent<Text>()) label->text = Localization::Translate(term_);
}

}  // namespace engine

#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// The application's captions by term, in the one language it runs in. The table is content: the application
// fills it at start (each new engine starts with an empty one).
class Localization {
  public:
    static void SetTranslation(const std::string& term, std::string text);
    static bool HasTerm(const std::string& term);
    // The term's caption; the term itself when the table has none, so a missing caption shows up instead of
    // an empty label.
    static std::string Translate(const std::string& term);
};

// Keeps the label on its object showing the caption of `term`.
class Localize : public Component {
  public:
    const std::string& Term() const { return term_; }
    // Switches the caption at once.
    void SetTerm(std::string term);

  protected:
    void OnEnable() override { Apply(); }

  private:
    void Apply();
    std::string term_;
};

}  // namespace engine

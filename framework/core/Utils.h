#pragma once
#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace TarnFramework {

class Utils {
  public:
    // Calls `call` after `time` seconds (real seconds when `unscale`), unless `behaviour`'s object is
    // deactivated or destroyed first.
    static void DelayInvoke(engine::Component* behaviour, float time, std::function<void()> call,
                            bool unscale = false);

    // A uniformly drawn element; the value type's default for an empty (or null) collection.
    template <class C>
    static auto GetRandom(const C* collection) -> std::decay_t<decltype(*std::begin(*collection))> {
        using T = std::decay_t<decltype(*std::begin(*collection))>;
        if (!collection) return T{};
        const int count = static_cast<int>(std::size(*collection));
        const int index = engine::Engine::Current().random().Range(0, count);
        int i = 0;
        for (const auto& e : *collection)
            if (i++ == index) return e;
        return T{};
    }
    template <class C>
    static auto GetRandom(const C& collection) {
        return GetRandom(&collection);
    }

    // The same elements (duplicates included) in a random order; the argument is left as it was.
    template <class T>
    static std::vector<T> ListRandom(const std::vector<T>& list) {
        std::vector<T> copy = list, result;
        result.reserve(copy.size());
        while (!copy.empty()) {
            T picked = GetRandom(copy);
            for (auto it = copy.begin(); it != copy.end(); ++it)
                if (*it == picked) {
                    copy.erase(it);
                    break;
                }
            result.push_back(std::move(picked));
        }
        return result;
    }

    // Suffixes for shortened large numbers: "", K, M, B, T, then AA..ZZ.
    static std::vector<std::string> GetCombineSymbols();
    static const std::vector<std::string>& numberSymbols();
};

}  // namespace TarnFramework

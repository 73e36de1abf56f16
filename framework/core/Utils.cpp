/*
 * Runs delayed calls as coroutines on a given component and builds the suffix list for shortened
 * numbers.
 */
#include "framework/core/Utils.h"

namespace TarnFramework {
namespace {
// The callable is taken by value because the coroutine outlives the DelayInvoke call that started
// it.
engine::Routine DelayRoutine(float time, std::function<void()> call, bool unscale) {
    if (unscale)
        co_await engine::WaitRealSeconds{time};
    else
        co_await engine::WaitSeconds{time};
    if (call) call();
}
}  // namespace

void Utils::DelayInvoke(engine::Component* behaviour, float time, std::function<void()> call, bool unscale) {
    if (!behaviour) return;
    behaviour->StartCoroutine(DelayRoutine(time, std::move(call), unscale));
}

std::vector<std::string> Utils::GetCombineSymbols() {
    std::vector<std::string> symbols = {"", "K", "M", "B", "T"};
    // Five fixed entries plus 26 * 26 = 676 letter pairs make 681, so the list is allocated once
    // more at most. Index 5 is AA and index 680 is ZZ.
    symbols.reserve(681);
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b) symbols.push_back(std::string{a, b});
    return symbols;
}

const std::vector<std::string>& Utils::numberSymbols() {
    static const std::vector<std::string> symbols = GetCombineSymbols();
    return symbols;
}

}  // namespace TarnFramework

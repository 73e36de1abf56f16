#include "devserver/actions/RankPageCache.h"

namespace devserver {

RankPageCache::Page RankPageCache::Find(const Key& key, const Versions& versions) {
    std::lock_guard lock(mutex_);
    const auto it = pages_.find(key);
    if (it == pages_.end() || !(it->second.versions == versions)) return nullptr;
    return it->second.page;
}

void RankPageCache::Store(const Key& key, const Versions& versions, Page page) {
    std::lock_guard lock(mutex_);
    // Few distinct pages are asked for (the client asks for ranks 1 to 50), so a full cache starts over.
    if (pages_.size() >= kMaxPages && !pages_.contains(key)) pages_.clear();
    pages_[key] = {versions, std::move(page)};
}

}  // namespace devserver

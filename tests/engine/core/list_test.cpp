/*
 * Checks that a List is a handle to a vector: copies, assignments and moves share the elements,
 * while Copy gives a separate set. The remaining tests cover element-wise equality, search and
 * removal by value, and the iterator calls. No test needs a fixture, so their order does not
 * matter.
 */
#include "engine/core/List.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace engine {
namespace {

TEST(List, CopiesShareOneVector) {
    List<int> a{1, 2};
    List<int> b = a;
    b.push_back(3);
    b[0] = 10;
    EXPECT_EQ(a.Vec(), (std::vector<int>{10, 2, 3}));
    EXPECT_TRUE(a.SameAs(b));

    // Assignment shares as copy construction does: c gives up its own empty vector, so clearing it
    // empties a, and b with it.
    List<int> c;
    c = a;
    c.clear();
    EXPECT_TRUE(a.empty());
}

TEST(List, CopyIsIndependentAndEqual) {
    List<std::string> a{"x", "y"};
    List<std::string> deep = a.Copy();
    EXPECT_FALSE(deep.SameAs(a));
    EXPECT_EQ(deep, a);
    deep.push_back("z");
    EXPECT_EQ(a.size(), 2u);
    EXPECT_NE(deep, a);
}

TEST(List, EqualityComparesElementsNotIdentity) {
    EXPECT_EQ(List<int>({1, 2}), List<int>(std::vector<int>{1, 2}));
    EXPECT_NE(List<int>({1, 2}), List<int>({2, 1}));
    EXPECT_EQ(List<int>(), List<int>());
    EXPECT_FALSE(List<int>().SameAs(List<int>()));
}

TEST(List, NeverNullEvenAfterMove) {
    List<int> a{1};
    List<int> b = std::move(a);
    a.push_back(2);  // still usable; moving shares like copying
    EXPECT_EQ(b.size(), 2u);

    List<int> fresh;
    fresh.emplace_back(4);
    EXPECT_EQ(fresh.front(), 4);
}

TEST(List, RemoveIndexOfAndContains) {
    List<int> list{5, 7, 5, 9};
    EXPECT_EQ(list.IndexOf(5), 0);
    EXPECT_EQ(list.IndexOf(9), 3);
    EXPECT_EQ(list.IndexOf(4), -1);
    EXPECT_TRUE(list.Remove(5));  // first match only
    EXPECT_EQ(list.Vec(), (std::vector<int>{7, 5, 9}));
    EXPECT_FALSE(list.Remove(4));
    EXPECT_TRUE(list.Contains(5));
    EXPECT_FALSE(List<int>().Contains(0));
}

TEST(List, InsertAndEraseThroughIterators) {
    List<int> list{1, 3};
    list.insert(list.begin() + 1, 2);
    list.insert(list.end(), 4);
    EXPECT_EQ(list.Vec(), (std::vector<int>{1, 2, 3, 4}));
    // erase returns the iterator to what followed the erased element, here 2; the remaining 2, 3
    // and 4 make the sum of 9 below.
    auto next = list.erase(list.begin());
    EXPECT_EQ(*next, 2);
    EXPECT_EQ(list.back(), 4);

    int sum = 0;
    const List<int>& view = list;
    for (int v : view) sum += v;
    EXPECT_EQ(sum, 9);
}

}  // namespace
}  // namespace engine

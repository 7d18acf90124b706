#include "reference/known_commands.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>

namespace {

// A hash set keeps the lookup cheap: the tokenizer asks for every identifier of
// every styling pass. The set holds views into `storage` (a deque never moves its
// elements), so a lookup by view allocates nothing. `added` counts duplicates too.
struct KnownCommandList {
    std::deque<std::string> storage;
    std::unordered_set<std::string_view> names;
    size_t added = 0;
};

KnownCommandList& List() {
    static KnownCommandList list;
    return list;
}

}  // namespace

void AddKnownCommand(std::string_view name) {
    auto& list = List();
    ++list.added;
    if (list.names.count(name) != 0)
        return;
    list.storage.emplace_back(name);
    list.names.insert(list.storage.back());
}

bool IsKnownCommand(std::string_view name) {
    return List().names.count(name) != 0;
}

size_t KnownCommandCount() {
    return List().added;
}

std::vector<std::string> KnownCommandsStartingWith(std::string_view prefix) {
    std::vector<std::string> names;
    for (const std::string& name : List().storage) {
        if (name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

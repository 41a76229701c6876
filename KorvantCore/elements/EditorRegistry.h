// The open editors of one kind, oldest first: an editor joins when it is made and leaves when it
// goes, the others keeping their order, and a search runs from the newest.
#pragma once

#include <cstddef>
#include <vector>

template <class Editor> class EditorRegistry {
public:
    void add(Editor* editor) { editors_.push_back(editor); }
    void remove(const Editor* editor) { std::erase(editors_, editor); }
    // The newest editor the test accepts; null when none.
    template <class Match> Editor* findLast(Match match) const {
        for (auto editor = editors_.rbegin(); editor != editors_.rend(); ++editor)
            if (match(**editor))
                return *editor;
        return nullptr;
    }
    const std::vector<Editor*>& editors() const { return editors_; }
    std::size_t size() const { return editors_.size(); }

private:
    std::vector<Editor*> editors_;
};

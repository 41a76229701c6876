// The open editors of one kind, oldest first, with their windows: an editor joins when it is
// made and leaves when it goes, the others keeping their order, and a search runs from the
// newest. An editor kind befriends its registry, which makes and deletes its editors.
#pragma once

#include "KorvantCore/elements/EditorWindows.h"

#include <cstddef>
#include <vector>

template <class Editor> class EditorRegistry {
public:
    static void add(Editor* editor) { editors().push_back(editor); }
    static void remove(const Editor* editor) { std::erase(editors(), editor); }
    // The newest editor the test accepts; null when none.
    template <class Match> static Editor* findLast(Match match) {
        const std::vector<Editor*>& open = editors();
        for (auto editor = open.rbegin(); editor != open.rend(); ++editor)
            if (match(**editor))
                return *editor;
        return nullptr;
    }
    // The newest editor the test accepts, made for the subject when there is none, its window
    // shown when there are windows.
    template <class Subject, class Match> static Editor& open(Subject& subject, Match match) {
        Editor* editor = findLast(match);
        if (!editor)
            editor = new Editor(subject);
        if (EditorWindows<Editor>* windows = EditorWindows<Editor>::installed())
            windows->show(*editor);
        return *editor;
    }
    // The newest editor the test accepts goes, its window closed first.
    template <class Match> static void closeWhere(Match match) {
        Editor* editor = findLast(match);
        if (!editor)
            return;
        if (EditorWindows<Editor>* windows = EditorWindows<Editor>::installed())
            windows->closing(*editor);
        delete editor;
    }
    // The editors the test accepts, oldest first, copied so that the caller may let them go.
    template <class Match> static std::vector<Editor*> allWhere(Match match) {
        std::vector<Editor*> found;
        for (Editor* editor : editors())
            if (match(*editor))
                found.push_back(editor);
        return found;
    }
    static std::size_t size() { return editors().size(); }

private:
    static std::vector<Editor*>& editors() {
        static std::vector<Editor*> open;
        return open;
    }
};

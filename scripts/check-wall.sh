#!/usr/bin/env bash
# The wall between the model kernel and its windows, checked before the build:
# - no kernel source (KorvantBase, and KorvantCore outside its ui folders and api/) includes a Qt
#   header or one of the user-interface library (KorvantUI/): the kernel compiles without Qt;
# - no kernel source includes a header of a ui folder: the kernel reaches a window only through
#   the hook its subsystem declares;
# - the user-interface library includes nothing of the core but its interfaces (api/);
# - the headers of the tree include one another without a cycle;
# - no two headers share a name, so no two classes do.
# Each offending file is named; the script then fails.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0

kernelSources() {
    find KorvantBase KorvantCore -type f \( -name '*.h' -o -name '*.cpp' \) \
        -not -path '*/ui/*' -not -path 'KorvantCore/api/*' | sort
}

# file:line: the include, for every kernel source whose include matches the pattern.
offenders() {
    kernelSources | xargs grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$1" || true
}

report() {
    local rule=$1 found=$2
    if [[ -n "$found" ]]; then
        echo "$rule:"
        echo "$found" | sed 's/^/    /'
        failed=1
    fi
}

report "Kernel files that include Qt or the user-interface library" \
    "$(offenders '[<"](Q[A-Z][A-Za-z]*|Qt[A-Za-z]*/|KorvantUI/)')"
report "Kernel files that include a header of a ui folder" \
    "$(offenders '"KorvantCore/[A-Za-z0-9_]+/ui/')"
report "Files of the user-interface library that include the core beyond its interfaces" \
    "$(grep -rnE --include='*.h' --include='*.cpp' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*"KorvantCore/' KorvantUI |
        grep -v '"KorvantCore/api/' || true)"

# Every project header and the project headers it includes, one edge a line; then a depth-first
# walk that prints each cycle it closes.
cycles=$(
    find KorvantBase KorvantCore KorvantUI Korvant14 platform tests -type f -name '*.h' | sort |
        while read -r header; do
            grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+\.h"' "$header" |
                sed -E 's/.*"([^"]+)"/\1/' |
                while read -r included; do
                    [[ -f "$included" ]] && echo "$header $included"
                done || true
        done |
        awk '
            { edges[$1] = edges[$1] " " $2; nodes[$1] = 1; nodes[$2] = 1 }
            function visit(node, path,    count, next_, i, parts, around) {
                state[node] = 1
                count = split(edges[node], parts, " ")
                for (i = 1; i <= count; ++i) {
                    next_ = parts[i]
                    if (state[next_] == 1) {
                        around = " -> " path " -> "
                        print substr(around, index(around, " -> " next_ " -> ") + 4) next_
                    }
                    else if (state[next_] == 0)
                        visit(next_, path " -> " next_)
                }
                state[node] = 2
            }
            END { for (node in nodes) if (state[node] == 0) visit(node, node) }
        '
)
report "Headers that include themselves through others" "$cycles"

# A header is named after its class, so two headers of one name in two folders are two classes
# of one name: the linker keeps one of their definitions for both.
report "Headers of one name in more than one folder" \
    "$(find KorvantBase KorvantCore KorvantUI Korvant14 platform -type f -name '*.h' |
        awk -F/ '{ folders[$NF] = folders[$NF] " " $0; count[$NF]++ }
            END { for (name in count) if (count[name] > 1) print name ":" folders[name] }' |
        sort)"

exit "$failed"

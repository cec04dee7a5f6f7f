# Sourced by the benchmark scripts: each writes its own section of
# server/docs/benchmarks.md, between "<!-- NAME:begin -->" and "<!-- NAME:end -->",
# and leaves the others as they are.

# write_section FILE NAME PART: puts the text of PART into section NAME of FILE,
# appending the section when FILE does not have it yet.
write_section() {
    file=$1 name=$2 part=$3
    begin="<!-- $name:begin -->"
    end="<!-- $name:end -->"
    if [ -f "$file" ] && grep -qxF "$begin" "$file"; then
        awk -v begin="$begin" -v end="$end" -v part="$part" '
            $0 == begin { print; while ((getline line < part) > 0) print line; skipping = 1; next }
            $0 == end { skipping = 0 }
            !skipping { print }' "$file" >"$file.new"
    else
        { [ -f "$file" ] && cat "$file" && echo; echo "$begin"; cat "$part"; echo "$end"; } >"$file.new"
    fi
    mv "$file.new" "$file"
}

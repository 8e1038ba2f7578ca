#!/usr/bin/env bash
# Checks that the built library exports exactly the C functions declared in the public header
# (plus, when present, the block-system template entries) and nothing else.
set -euo pipefail
lib=$1
include_dir=$2
declared=$(sed -n 's/^KESTRANE_API[^(]*[ *]\([a-z_0-9]*\)(.*/\1/p' "$include_dir/kestrane.h" | sort -u)
case "$lib" in
  *.dll)
    exported=$(x86_64-w64-mingw32-objdump -p "$lib" |
      awk '/\[Ordinal\/Name Pointer\] Table/{t=1;next} t&&/^[ \t]*\[/{print $NF} t&&/^$/{t=0}' | sort -u) ;;
  *)
    exported=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TtWwDdBbRrVvi]$/ {print $3}' | sort -u) ;;
esac
plain=$(printf '%s\n' "$exported" | grep -v '^_Z' | grep -v '^$' || true)
mangled=$(printf '%s\n' "$exported" | grep '^_Z' || true)
status=0
missing=$(comm -23 <(printf '%s\n' "$declared") <(printf '%s\n' "$plain"))
extra=$(comm -13 <(printf '%s\n' "$declared") <(printf '%s\n' "$plain"))
if [ -n "$missing" ]; then echo "declared but not exported:"; echo "$missing"; status=1; fi
if [ -n "$extra" ]; then echo "exported but not declared:"; echo "$extra"; status=1; fi
if [ -n "$mangled" ]; then
  # Demangled template entries begin with their return type.
  bad=$(printf '%s\n' "$mangled" | c++filt | sed 's/^bool //' |
    grep -v '^kestrane_function_solvers::function_solve_[a-z0-9_]*_impl<' || true)
  if [ -n "$bad" ]; then echo "unexpected C++ exports:"; echo "$bad"; status=1; fi
fi
count=$(printf '%s\n' "$plain" | grep -c . || true)
templates=$(printf '%s\n' "$mangled" | grep -c . || true)
# The block-system template entries come as a whole: 45 first kind, 45 with mesh values and 45
# integro-differential (scalar for p = 1..5, systems for p = 1..5 and dim = 1..8).
if [ "$templates" -ne 0 ] && [ "$templates" -ne 135 ]; then
  echo "expected 135 template entries, found $templates"; status=1
fi
echo "$count C functions and $templates template entries exported"
exit $status

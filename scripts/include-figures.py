#!/usr/bin/env python3
"""Prints the include figures of the program code.

Reads every `#include "…"` and every custom-widget header of a .ui form in the
program folders named by tests/data/includetiers/tiers.txt (the tier order that
tst_includetiers enforces), then prints:
  - the include lines that run up the tier order, by folder pair;
  - the lines between two families (one tier: allowed, counted for the layout);
  - the largest include circle across folders: the largest strongly connected
    component of the include graph over units (X.h, X.cpp and X.ui are one
    unit), its size and the folders it spans.
With --lines it also lists each upward line as "file:line -> header".

Usage: scripts/include-figures.py [--lines] [source folder (this checkout)]
"""
import os
import re
import sys
from collections import Counter, defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
UI_HEADER = re.compile(r'<header>([^<]+)</header>')
EXTENSIONS = ('.h', '.cpp', '.ui')


def read_tiers(root):
    tiers = []
    with open(os.path.join(root, 'tests/data/includetiers/tiers.txt'), encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].split()
            if line:
                tiers.append(line)
    return {prefix: rank for rank, entries in enumerate(tiers) for prefix in entries}


def tier_of(path, prefixes):
    best = None
    for prefix in prefixes:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best)):
            best = prefix
    return None if best is None else prefixes[best]


def program_files(root, prefixes):
    files = []
    for prefix in prefixes:
        path = os.path.join(root, prefix)
        if prefix.endswith('/') and os.path.isdir(path):
            for folder, _, names in os.walk(path):
                for name in names:
                    if name.endswith(EXTENSIONS):
                        files.append(os.path.relpath(os.path.join(folder, name), root))
        elif os.path.isfile(path):
            files.append(prefix)
    return sorted(set(files))


def resolve(root, header, source, forms):
    """The include as a path from the source folder: generated form headers
    stand where their form lies; other names without a folder stay as written."""
    if '/' in header:
        return header
    if header.startswith('ui_') and header.endswith('.h'):
        return forms.get(header[3:-2] + '.ui', header)
    beside = os.path.join(os.path.dirname(source), header)
    return beside if os.path.dirname(source) and os.path.exists(os.path.join(root, beside)) else header


def include_lines(root, files):
    forms = {os.path.basename(f): f for f in files if f.endswith('.ui')}
    lines = []
    for source in files:
        pattern = UI_HEADER if source.endswith('.ui') else INCLUDE
        with open(os.path.join(root, source), encoding='utf-8', errors='replace') as f:
            for number, text in enumerate(f, 1):
                match = pattern.search(text) if source.endswith('.ui') else pattern.match(text)
                if match and (not source.endswith('.ui') or '/' in match.group(1)):
                    lines.append((source, number, resolve(root, match.group(1), source, forms)))
    return lines


def folder(path):
    return os.path.dirname(path) or '.'


def unit(path):
    return os.path.splitext(path)[0]


def family(path):
    parts = path.split('/')
    return parts[1] if len(parts) > 2 and parts[0] == 'layers' else None


def components(graph):
    """Strongly connected components (Tarjan, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(graph[start]))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for target in edges:
                if target not in index:
                    index[target] = low[target] = counter
                    counter += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(graph[target])))
                    advanced = True
                    break
                if target in on_stack:
                    low[node] = min(low[node], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                found.append(component)
    return found


def main(argv):
    show_lines = '--lines' in argv
    args = [a for a in argv if a != '--lines']
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..'))
    prefixes = read_tiers(root)
    files = program_files(root, prefixes)
    lines = include_lines(root, files)

    upward, between_families, outside = [], [], []
    for source, number, header in lines:
        source_tier, header_tier = tier_of(source, prefixes), tier_of(header, prefixes)
        if header_tier is None:
            outside.append((source, number, header))
        elif header_tier > source_tier:
            upward.append((source, number, header))
        elif family(source) and family(header) and family(source) != family(header) \
                and header_tier == source_tier:
            between_families.append((source, number, header))

    print(f'program files read: {len(files)}, include lines: {len(lines)}')
    print(f'upward include lines by the tier order: {len(upward)}')
    for (a, b), count in sorted(Counter((folder(s), folder(h)) for s, _, h in upward).items(),
                                key=lambda item: (-item[1], item[0])):
        print(f'  {count:4}  {a} -> {b}')
    print(f'include lines between two families (allowed): {len(between_families)}')
    if outside:
        print(f'include lines outside the program folders: {len(outside)}')
        for source, number, header in outside:
            print(f'  {source}:{number} -> {header}')

    graph = defaultdict(set)
    for source, _, header in lines:
        if os.path.exists(os.path.join(root, header)) and unit(header) != unit(source):
            graph[unit(source)].add(unit(header))
            graph[unit(header)]
    circles = [c for c in components(graph) if len({folder(u) for u in c}) > 1]
    circles.sort(key=len, reverse=True)
    if circles:
        largest = circles[0]
        spans = Counter(folder(u) for u in largest)
        print(f'largest include circle across folders: {len(largest)} units '
              f'over {len(spans)} folders')
        for name, count in sorted(spans.items(), key=lambda item: (-item[1], item[0])):
            print(f'  {count:4}  {name}')
        if len(circles) > 1:
            print('other circles across folders: '
                  + ', '.join(f'{len(c)} ({" ".join(sorted({folder(u) for u in c}))})'
                              for c in circles[1:]))
    else:
        print('largest include circle across folders: none')

    if show_lines:
        print('upward include lines:')
        for source, number, header in upward:
            print(f'  {source}:{number} -> {header}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

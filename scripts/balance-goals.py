#!/usr/bin/env python3
"""Checks the campaign's balance figures against the design goals.

Reads the summary lines of `hollowtide --simulate --json` and `--campaign --json` (the files of
scripts/balance) and prints, as Markdown, one row per goal: what it asks, what the figures show,
and the levels that miss it with by how much.
"""
import json
import os
import sys

def _records():
    # The roles come from the campaign's own table, so the two cannot disagree.
    import importlib.util
    found = importlib.util.spec_from_file_location('campaign_design', os.path.join(os.path.dirname(__file__),
                                                                                   'campaign-design.py'))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.RECORDS


RECORDS = _records()


def record_of(level):
    # Level n (0-based) plays record n / 2, except level 1, which plays record 1.
    n = level - 1
    return n if n <= 1 else n // 2


def role_of(level):
    return RECORDS[min(record_of(level), len(RECORDS) - 1)][0]


def load(paths):
    levels, skins = {}, []
    for path in paths:
        with open(path) as f:
            for line in f:
                line = line.strip()
                if not line:
                    continue
                j = json.loads(line)
                if j.get('type') == 'level' and j.get('mode') == 'level':
                    levels[(j['bot'], j['level'])] = j
                elif j.get('type') == 'skin':
                    skins.append(j)
    return levels, skins


def check(rows, name, goal, failures, shown):
    status = 'holds' if not failures else 'misses on %d level%s' % (len(failures), '' if len(failures) == 1 else 's')
    detail = ', '.join(failures[:12]) + (' ...' if len(failures) > 12 else '')
    rows.append('| %s | %s | %s | %s | %s |' % (name, goal, shown, status, detail or '-'))


def main():
    levels, skins = load(sys.argv[1:])
    bots = {b for b, _ in levels}
    numbers = sorted({l for _, l in levels})
    rows = ['| bot | goal | figures | result | levels that miss (by how much) |', '|---|---|---|---|---|']

    def series(bot, key):
        return [(l, levels[(bot, l)][key]) for l in numbers if (bot, l) in levels]

    if 'expert' in bots:
        c = series('expert', 'completion')
        check(rows, 'expert', 'completion >= 98 % on every level', ['%d (%.0f %%)' % (l, v) for l, v in c if v < 98],
              'lowest %.0f %%' % min(v for _, v in c))
        m = series('expert', 'median')
        miss = ['%d (%.0f s)' % (l, v) for l, v in m if (l <= 10 and not 35 <= v <= 70) or (l > 10 and not 50 <= v <= 90)]
        check(rows, 'expert', 'median 35-70 s in chapter 1, 50-90 s after', miss,
              'chapter 1 %.0f-%.0f s, after %.0f-%.0f s' % (
                  min(v for l, v in m if l <= 10), max(v for l, v in m if l <= 10),
                  min(v for l, v in m if l > 10), max(v for l, v in m if l > 10)))
    if 'human' in bots:
        c = dict(series('human', 'completion'))
        safe = [l for l in c if l <= 10 or role_of(l) == 'rest']
        check(rows, 'human', 'completion >= 98 % on rests and levels 1-10',
              ['%d (%.0f %%)' % (l, c[l]) for l in safe if c[l] < 98], 'lowest %.0f %%' % min(c[l] for l in safe))
        for role, lo, hi in (('ramp', 88, 95), ('finale', 85, 92)):
            ls = [l for l in c if l > 10 and role_of(l) == role]
            if ls:
                check(rows, 'human', 'completion %d-%d %% on %ss' % (lo, hi, role),
                      ['%d (%.0f %%)' % (l, c[l]) for l in ls if not lo <= c[l] <= hi],
                      '%.0f-%.0f %%' % (min(c[l] for l in ls), max(c[l] for l in ls)))
        m = dict(series('human', 'median'))
        miss = ['%d (%.0f s)' % (l, v) for l, v in m.items()
                if (role_of(l) == 'finale' and not v <= 120) or (role_of(l) != 'finale' and not 55 <= v <= 85)]
        check(rows, 'human', 'median 55-85 s (<= 120 s on finales)', miss,
              '%.0f-%.0f s' % (min(m.values()), max(m.values())))
        p = dict(series('human', 'p90'))
        ratio = {l: p[l] / m[l] for l in m if m[l] > 0}
        check(rows, 'human', '90th percentile <= 1.6 x median',
              ['%d (%.2f)' % (l, r) for l, r in ratio.items() if r > 1.6], 'highest %.2f' % max(ratio.values()))
    if 'idle' in bots:
        c = dict(series('idle', 'completion'))
        miss = ['%d (%.0f %%)' % (l, v) for l, v in c.items() if (3 <= l <= 7 and v > 80) or (l >= 8 and v > 40)]
        check(rows, 'idle', '<= 80 % completion on levels 3-7, <= 40 % from level 8 on', miss,
              'levels 3-7 up to %.0f %%, from 8 up to %.0f %%' % (
                  max(v for l, v in c.items() if 3 <= l <= 7), max(v for l, v in c.items() if l >= 8)))
    worst_empty = max((j['emptyShare'], l) for (b, l), j in levels.items())
    worst_run = max((j['longestEmpty'], l) for (b, l), j in levels.items())
    check(rows, 'every level', 'empty tiles <= 20 %',
          ['%d (%.0f %%)' % (l, j['emptyShare']) for (b, l), j in sorted(levels.items()) if j['emptyShare'] > 20],
          'highest %.0f %% (level %d)' % worst_empty)
    check(rows, 'every level', 'no empty run longer than 3 tiles',
          ['%d (%d, %s)' % (l, j['longestEmpty'], b) for (b, l), j in sorted(levels.items()) if j['longestEmpty'] > 3],
          'longest %d (level %d)' % worst_run)
    human_skins = sorted((s['level'], s['skin']) for s in skins if s['bot'] == 'human' and s['skin'] != 0
                         and s['unlocked'] * 2 >= s['runs'])
    if human_skins:
        marks = [0] + [lv for lv, _ in human_skins if lv <= 40] + [40]
        gaps = [(b - a, a, b) for a, b in zip(marks, marks[1:])]
        miss = ['%g-%g (%g levels)' % (a, b, g) for g, a, b in gaps if g > 8]
        check(rows, 'campaign, human', 'a new skin affordable at least every 8 levels up to level 40', miss,
              'skins at levels ' + ', '.join('%g (skin %d)' % (lv, s) for lv, s in human_skins))
    print('\n'.join(rows))


if __name__ == '__main__':
    main()

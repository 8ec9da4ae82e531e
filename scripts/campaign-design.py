#!/usr/bin/env python3
"""Writes the campaign from one table: the spawn points of the hazard templates (their obstacles
and pictures stay), the hazard sets, the level records and the difficulty steps.

    scripts/campaign-design.py          # rewrites the files under content/
    scripts/balance                     # then measures what it made

The files it writes are the content; this script is the designer's shorthand for them, so a
change made by hand in those files is lost the next time it runs.
"""
import copy
import json
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
TILES = os.path.join(ROOT, 'content/Prefabs/Hollowtide/LevelTiles')
LEVELS = os.path.join(ROOT, 'content/Levels')
P = {}  # tuning overrides while experimenting (victim, entryVictims, centreFire, calm, build, ...)

def U(i): return 'UNARMED_PIRATE_DIFF_%d' % (1 + 2 * i)
GUNS = ['GUN_PIRATE_STAY_LOW', 'GUN_PIRATE_DIFF_3', 'GUN_PIRATE_DIFF_5', 'GUN_PIRATE_DIFF_7', 'GUN_PIRATE_DIFF_9']

def entries(chances, kinds):
    """chances: 5 floats; kinds: a name, a function of the entry index, or a list of 5 names/lists."""
    out = []
    for i in range(5):
        k = kinds(i) if callable(kinds) else (kinds[i] if isinstance(kinds, list) else kinds)
        names = k if isinstance(k, list) else [k]
        out.append({'ChanceToSpawnAtAll': chances[i], 'ChanceForPirateType': [1.0] + [0.5] * (len(names) - 1)
                    if len(names) > 1 else [1.0], 'Pirate': names})
    return out

def point(name, x, y, chances, kinds, area=(0.3, 0.2)):
    return {'name': name, 'position': [x, y], 'components': [
        {'type': 'PirateSpawnPoint', 'AreaWidth': area[0], 'AreaHeight': area[1],
         'SpawnSettings': entries(chances, kinds)}]}

ALL = [1, 1, 1, 1, 1]
def ramp(*c): return list(c)

SW = ['SWORD_PIR_STAY_LOW', 'SWORD_PIR_STAY_LOW', 'SWORD_PIR_STAY_LOW', 'SWORD_PIR_STAY_HIGH', 'SWORD_PIR_STAY_HIGH']
SH = ['SWORD_PIR_SHIELD_LOW'] * 3 + ['SWORD_PIR_BESER_SHIELD_LOW'] * 2
BZ = ['SWORD_PIR_BESER_LOW'] * 3 + ['SWORD_PIR_BESER_HIGH'] * 2
BM = ['BOMB_PIR_LOW'] * 4 + ['BOMB_PIR_SHIELD_LOW']
G = GUNS
A = 'ANIMALS_SET1'
F = 'FIRE_SET1'
R = 'UNARMED_PIRATE_RUNAWAY'

# Lanes: victims keep off the middle (|y| 1.1 to 1.7), where a herd that is not steered runs;
# weapons and fire hold the middle, and at the higher difficulty entries the outer lanes too.
V = P.get('victim', 1.0)   # scales every victim's spawn chance
EV = P.get('entryVictims', [0.85, 0.85, 0.85, 1.0, 1.0])
def vc(*c): return [min(1.0, x * V * EV[i]) for i, x in enumerate(c)]
FC = P.get('centreFire', [0, .3, .5, .8, 1])  # fire on the middle lane of the weapon templates, by entry
def fire(x, chances=None): return point('Fire%d' % int(abs(x) * 10), x, 0.0, chances or FC, F, (0, 0))
SPAWNS = {
    0: [point('Pirate1', 0.3, -1.3, vc(1, 1, 1, 1, 1), U), point('Pirate2', -0.9, 1.4, vc(.8, .8, .9, .9, 1), U),
        point('Pirate3', 1.8, 1.1, vc(.5, .5, .6, .6, .7), U)],
    1: [point('Pirate1', 0.5, 1.3, vc(1, 1, 1, 1, 1), U), point('Pirate2', -1.8, -1.4, vc(.8, .8, .9, .9, 1), U),
        point('Pirate3', 1.9, -1.1, vc(.4, .4, .5, .5, .6), U)],
    2: [point('Pirate1', -0.6, 1.4, vc(1, 1, 1, 1, 1), R), point('Pirate2', 1.6, -1.2, vc(1, 1, 1, 1, 1), A),
        point('Pirate3', -1.9, -1.5, vc(.6, .6, .7, .7, .8), A)],
    3: [point('Sword1', 0.0, 0.7, ramp(.8, 1, 1, 1, 1), SW), point('Sword2', 1.2, -1.5, ramp(0, 0, .3, .6, .9), SW),
        fire(-0.8), point('Pirate1', -1.6, -1.3, vc(1, 1, 1, 1, 1), U), point('Pirate2', 1.4, 1.4, vc(.7, .7, .8, .9, 1), U)],
    4: [point('Sword1', 0.6, -0.7, ramp(.9, 1, 1, 1, 1), SW), point('Sword2', -1.5, 1.4, ramp(0, 0, .4, .7, 1), SW),
        fire(-0.4), point('Pirate1', -1.2, -1.3, vc(1, 1, 1, 1, 1), U), point('Pirate2', 1.8, 1.3, vc(.7, .7, .8, .9, 1), U)],
    5: [point('Shield1', 0.2, 0.7, ramp(.9, 1, 1, 1, 1), SH), point('Shield2', -1.6, -1.5, ramp(0, 0, .3, .6, 1), SH),
        fire(-0.6), point('Pirate1', -1.5, 1.3, vc(1, 1, 1, 1, 1), U), point('Pirate2', 1.6, -1.3, vc(.8, .8, .9, 1, 1), U)],
    6: [point('Fire1', 0.0, 0.0, ALL, F, (0, 0)), point('Fire2', -1.6, 1.5, ramp(0, 0, .4, .7, 1), F, (0, 0)),
        point('Pirate1', 1.3, 1.3, vc(1, 1, 1, 1, 1), U), point('Pirate2', -1.4, -1.3, vc(.8, .8, .9, 1, 1), U)],
    7: [point('Bomber1', -1.9, 0.7, ramp(.9, 1, 1, 1, 1), BM), point('Bomber2', 0.8, -1.5, ramp(0, .2, .5, .8, 1), BM),
        fire(-0.3),
        point('Pirate1', 0.6, 1.3, vc(1, 1, 1, 1, 1), U), point('Pirate2', 1.5, -1.2, vc(.7, .7, .8, .9, 1), U)],
    8: [point('Shield1', 0.0, 0.7, ALL, SH), point('Shield2', -1.2, -0.7, ramp(.4, .6, .8, 1, 1), SH), fire(0.9),
        point('Pirate1', -1.6, 1.4, vc(1, 1, 1, 1, 1), U), point('Pirate2', 1.6, -1.4, vc(.8, .8, .9, 1, 1), U)],
    9: [point('Gunner1', 0.2, 0.0, ramp(.9, 1, 1, 1, 1), G), point('Gunner2', -1.8, 1.5, ramp(0, .2, .5, .8, 1), G),
        point('Pirate1', -1.0, -1.3, vc(1, 1, 1, 1, 1), U), point('Pirate2', 1.6, 1.2, vc(.8, .8, .9, 1, 1), U)],
    10: [point('Gunner1', -1.5, 0.1, ramp(.9, 1, 1, 1, 1), G), point('Sword1', 1.2, -0.7, ramp(.6, .8, 1, 1, 1), SW),
         point('Pirate1', 0.3, -1.5, vc(1, 1, 1, 1, 1), U), point('Pirate2', 1.8, 1.4, vc(.8, .8, .9, 1, 1), U)],
    11: [point('Pirate1', -1.9, -1.5, vc(1, 1, 1, 1, 1), U), point('Animal1', 1.4, -0.4, vc(1, 1, 1, 1, 1), A),
         point('Pirate2', 1.2, -1.5, vc(.8, .8, .9, 1, 1), U), point('Gunner1', -1.9, 1.5, ramp(0, 0, 0, .4, .8), G)],
    12: [point('Berserker1', -1.2, 0.7, ramp(.8, 1, 1, 1, 1), BZ),
         point('Berserker2', 1.6, -0.7, ramp(0, 0, .3, .6, 1), BZ), fire(0.2),
         point('Pirate1', 0.0, 1.5, vc(1, 1, 1, 1, 1), U), point('Pirate2', 1.2, -1.3, vc(.8, .8, .9, 1, 1), U)],
    13: [point('Bomber1', -1.8, 0.0, ramp(.8, .9, 1, 1, 1), BM), point('Gunner1', 0.2, 0.2, ramp(.7, .8, 1, 1, 1), G),
         point('Pirate1', 1.5, 1.4, vc(1, 1, 1, 1, 1), U), point('Pirate2', -0.5, -1.5, vc(1, 1, 1, 1, 1), U)],
    14: [point('Fire1', 0.2, 0.0, ALL, F, (0, 0)), point('Gunner1', -1.4, 1.3, ramp(.6, .8, 1, 1, 1), G),
         point('Berserker1', 1.6, -0.7, ramp(.5, .7, .9, 1, 1), BZ),
         point('Pirate1', -1.8, -1.4, vc(1, 1, 1, 1, 1), U), point('Pirate2', 0.8, 1.6, vc(1, 1, 1, 1, 1), U)],
    15: [point('Gunner1', -1.5, 0.0, ramp(.7, .8, .9, 1, 1), ['GUN_PIRATE_DIFF_2', 'GUN_PIRATE_DIFF_4', 'GUN_PIRATE_DIFF_6',
                                                                'GUN_PIRATE_BESER_HIGH', 'GUN_PIRATE_BESER_HIGH']),
         point('Bomber1', -2.0, -1.4, ramp(.5, .6, .7, .8, .9), BM), point('Pirate1', 1.2, -1.3, vc(1, 1, 1, 1, 1), U),
         point('Animal1', 1.5, 1.4, vc(1, 1, 1, 1, 1), A)],
}


def write_templates():
    for n, spawns in SPAWNS.items():
        path = os.path.join(TILES, 'Hazard%d.prefab.json' % n)
        d = json.load(open(path))
        for c in d['children']:
            # The pond takes the top lane and leaves the rest of the tile free.
            if c.get('prefab', '').endswith('Areas/Pond'): c['position'] = [-0.2, 1.3, 0]
        kept = [c for c in d['children']
                if not any(k['type'] == 'PirateSpawnPoint' for k in c.get('components', []))]
        d['children'] = kept + copy.deepcopy(spawns)
        with open(path, 'w') as f:
            json.dump(d, f, indent=1)
            f.write('\n')


# Hazard kinds, the templates that carry them, in teaching order.
KIND_TEMPLATES = {
    'sword': ['HAZARD_4', 'HAZARD_3'], 'shield': ['HAZARD_5', 'HAZARD_8'], 'fire': ['HAZARD_6'],
    'berserk': ['HAZARD_12'], 'bomb': ['HAZARD_7'], 'gun': ['HAZARD_9', 'HAZARD_10'], 'water': ['HAZARD_11'],
    'combo': ['HAZARD_13', 'HAZARD_14'], 'ship': ['HAZARD_15'],
}
CALM = ['HAZARD_0', 'HAZARD_1', 'HAZARD_2']
TILES_PER_WORLD = 9  # background tiles per world (WorldTheme::TILES_PER_WORLD)
# A pond takes the whole middle of a tile: in a mix it comes less often.
KIND_WEIGHT = {'water': 0.35}
# (role, new kind or None), one per record; chapters of five records (ten levels).
RECORDS = [
    ('intro', None), ('ramp', 'fire'), ('rest', None), ('ramp', 'sword'), ('finale', None),
    ('ramp', 'shield'), ('rest', None), ('ramp', 'berserk'), ('ramp', 'bomb'), ('finale', None),
    ('rest', None), ('ramp', 'gun'), ('ramp', 'water'), ('rest', None), ('finale', None),
    ('rest', None), ('ramp', 'combo'), ('ramp', 'ship'), ('rest', None), ('finale', None),
]
CALM_SHARE = P.get('calm', {'intro': 1.0, 'rest': 0.75, 'ramp': 0.25, 'finale': 0.15})
BUILD_CALM = P.get('build', {'intro': 1.0, 'rest': 0.85, 'ramp': 0.65, 'finale': 0.5})
BUILD_SECONDS = P.get('buildSeconds', 14.0)
# Records whose small targets would make short levels start with one quiet tile.
QUIET_START = {3, 4, 5, 6, 7}
# Records whose first danger wipes out a small herd get a longer calm stretch (the first fire).
LONG_CALM = {1}
# How many difficulty steps a ramp climbs, by chapter.
RAMP_STEPS = [1, 1, 1, 1]
# Calm share of the peak mix by chapter: the first chapter is kind to a beginner.
CHAPTER_CALM = [{'ramp': 0.75, 'rest': 0.85, 'finale': 0.4}, {'ramp': 0.25, 'rest': 0.7, 'finale': 0.15},
                {'ramp': 0.35, 'rest': 0.85, 'finale': 0.25}, {'ramp': 0.3, 'rest': 0.8, 'finale': 0.2}]


def weighted(calm_share, known, new):
    """A hazard set: calm templates share calm_share; the rest goes to the known kinds' templates,
    the newest kind counting double."""
    w = {}
    calm = CALM
    for h in calm:
        w[h] = w.get(h, 0) + calm_share / len(calm)
    danger = 1.0 - calm_share
    if known and danger > 0:
        weights = {k: (2.0 if k == new else KIND_WEIGHT.get(k, 1.0)) for k in known}
        total = sum(weights.values())
        for k, kw in weights.items():
            for h in KIND_TEMPLATES[k]:
                w[h] = w.get(h, 0) + danger * kw / total / len(KIND_TEMPLATES[k])
    elif danger > 0:
        for h in calm:
            w[h] += danger / len(calm)
    # Weights add up to exactly 1: no part is left without a hazard.
    items = [[h, round(v, 4)] for h, v in w.items() if v > 0]
    items[-1][1] = round(items[-1][1] + 1.0 - sum(v for _, v in items), 4)
    return {'Hazard': [{'Hazard': h, 'SpawnChance': [v] * 5} for h, v in items]}


def write_levels():
    sets, levels = [], []
    known = []
    for r, (role, new) in enumerate(RECORDS):
        chapter = r // 5
        # Chapter c is set in world c, whose tiles are the background indices 9c to 9c + 8: the
        # road runs over its first three, the beach of the outro is its fourth.
        world = TILES_PER_WORLD * chapter
        bg = [world, world + 1, world + 2]
        beach = world + 3
        if new:
            known.append(new)
        start = min(chapter + 1, 4)
        final = {'rest': start, 'intro': start, 'ramp': start + RAMP_STEPS[chapter], 'finale': min(start + 2, 5)}[role]
        build = len(sets)
        sets.append(weighted(BUILD_CALM[role], known, new))
        peak = len(sets)
        sets.append(weighted(CHAPTER_CALM[chapter].get(role, CALM_SHARE[role]), known, new))
        teach = KIND_TEMPLATES[new][0] if new else ('HAZARD_2' if role != 'finale' else 'HAZARD_1')
        intro = 'INTRO_1' if r % 2 == 0 else 'INTRO_2'
        # Weights add up to 1 so that the choice never falls back to the first by default.
        two = lambda s: [{'SpawnChance': [0.34] * 5, 'BackgroundIndex': bg[0], 'HazardSet': s},
                         {'SpawnChance': [0.33] * 5, 'BackgroundIndex': bg[1], 'HazardSet': s},
                         {'SpawnChance': [0.33] * 5, 'BackgroundIndex': bg[2], 'HazardSet': s}]
        seqs = [
            {'Mode': 'PREDEFINED', 'Duration': -1.0, 'PredefinedParts': [
                {'BackgroundIndex': bg[0], 'Hazard': 'HAZARD_NONE'}, {'BackgroundIndex': bg[0], 'Hazard': 'HAZARD_NONE'},
                {'BackgroundIndex': bg[1], 'Hazard': 'HAZARD_NONE'}, {'BackgroundIndex': bg[0], 'Hazard': intro}]},
            # A short calm stretch, then the teaching tile with the new hazard alone.
            {'Mode': 'PREDEFINED', 'Duration': -1.0, 'PredefinedParts':
                ([{'BackgroundIndex': bg[2], 'Hazard': 'HAZARD_NONE'}] if r in QUIET_START else []) +
                ([{'BackgroundIndex': bg[2], 'Hazard': 'HAZARD_2'}] if r in LONG_CALM else []) + [
                {'BackgroundIndex': bg[1], 'Hazard': 'HAZARD_0'}, {'BackgroundIndex': bg[0], 'Hazard': teach}]},
            {'Mode': 'RANDOM', 'Duration': BUILD_SECONDS, 'RandomParts': two(build)},
            {'Mode': 'RANDOM', 'Duration': -1.0, 'RandomParts': two(peak)},
            {'Mode': 'PREDEFINED', 'Duration': -1.0, 'PredefinedParts': [
                {'BackgroundIndex': beach, 'Hazard': 'OUTRO_1'}, {'BackgroundIndex': beach, 'Hazard': 'HAZARD_NONE'},
                {'BackgroundIndex': beach, 'Hazard': 'HAZARD_NONE'}, {'BackgroundIndex': beach, 'Hazard': 'HAZARD_NONE'}]},
        ]
        levels.append({'TargetHerdSize': 0, 'DifficultyLevelStart': start, 'DifficultyLevelFinal': final,
                       'Sequences': seqs})
    # The record's own target field is informational; play takes the formula's.
    for r, lv in enumerate(levels):
        n = r if r <= 1 else 2 * r
        lv['TargetHerdSize'] = min(20, 10 + 2 * n if n <= 6 else (10 if n < 9 else n + 1))
    dump(os.path.join(LEVELS, 'levels.json'), {'Levels': levels})
    dump(os.path.join(LEVELS, 'hazardsets.json'), {'HazardSets': sets})
    dump(os.path.join(LEVELS, 'difficulty.json'), {'DifficultyDuration': P.get('durations', [40.0, 40.0, 40.0, 40.0, 60.0])})


def dump(path, obj):
    # The style of the files as the level tool writes them: small records on one line.
    text = json.dumps(obj, indent=2)
    text = re.sub(r'\[\s+([-0-9.,\s]+?)\s+\]', lambda m: '[' + ', '.join(x.strip() for x in m.group(1).split(',')) + ']', text)
    text = re.sub(r'\{\s+("BackgroundIndex": [-0-9]+),\s+("Hazard": "[A-Z_0-9]+")\s+\}', r'{\1, \2}', text)
    text = re.sub(r'\{\s+("SpawnChance": \[[^\]]*\]),\s+("BackgroundIndex": [-0-9]+),\s+("HazardSet": [-0-9]+)\s+\}', r'{\1, \2, \3}', text)
    text = re.sub(r'\{\s+("Hazard": "[A-Z_0-9]+"),\s+("SpawnChance": \[[^\]]*\])\s+\}', r'{\1, \2}', text)
    with open(path, 'w') as f:
        f.write(text + '\n')


if __name__ == '__main__':
    write_templates()
    write_levels()

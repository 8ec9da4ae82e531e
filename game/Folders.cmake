# The game's folders, bottom to top, each with the folders it builds on: a file may include its
# own folder, the folders its folder builds on and everything those build on. An include that
# runs up this list is allowed only where it is listed under UPWARD, one line each with the
# reason it stays; the include-direction test (tests/layout) fails on any other include, on a
# listed edge nothing uses any more and on a folder missing from the list. A new upward edge is
# therefore a reviewed line here.
#
# ht_game_folder(<folder> [BUILDS_ON <folders>...] [UPWARD <folder> "<reason>" ...])
# (a reason holds no semicolon: CMake would cut it in two)

set(HT_GAME_TABLE "")

function(ht_game_folder folder)
  cmake_parse_arguments(G "" "" "BUILDS_ON;UPWARD" ${ARGN})
  string(JOIN "," deps ${G_BUILDS_ON})
  set(table "${HT_GAME_TABLE}F|${folder}|${deps}\n")
  list(LENGTH G_UPWARD n)
  math(EXPR odd "${n} % 2")
  if(odd)
    message(FATAL_ERROR "${folder}: UPWARD takes a folder and a reason for each edge")
  endif()
  while(G_UPWARD)
    list(POP_FRONT G_UPWARD target reason)
    set(table "${table}U|${folder}|${target}|${reason}\n")
  endwhile()
  set(HT_GAME_TABLE "${table}" PARENT_SCOPE)
endfunction()

ht_game_folder(game/core)
ht_game_folder(game/core/display)
ht_game_folder(game/language)
ht_game_folder(game/ui BUILDS_ON game/core)
ht_game_folder(game/platform BUILDS_ON game/language game/ui)
ht_game_folder(game/timers BUILDS_ON game/platform)
ht_game_folder(game/animation BUILDS_ON game/core game/language game/ui)
ht_game_folder(game/level/files)
ht_game_folder(game/level/progress BUILDS_ON game/level/files
  UPWARD game/level/world "the level check wants an EnvironmentObject on every template the world places")
ht_game_folder(game/level/world BUILDS_ON game/level/progress
  UPWARD game/herd "the backdrop takes the pumpkin skin's night tint (Loadout::Skin)")
ht_game_folder(game/cellengine BUILDS_ON game/animation game/level/world
  UPWARD game/herd "a zombie cell follows the herd's instinct and wears the loadout's skin, and the spawner and the cell mode size cells against the player"
  UPWARD game/level/pirates "a pirate is a cell: Cell and CellAI drive its attack parts and fire the pirate list's bullet and bomb templates, and the cell mode reincarnates with ReincarnationList"
  UPWARD game/level/hazards "a cell burns through its Flammable part"
  UPWARD game/level/taunts "a cell shows its taunt bubble")
ht_game_folder(game/herd BUILDS_ON game/platform game/cellengine
  UPWARD game/level/animals "an idle zombie wanders with the animals' WanderAroundPoint"
  UPWARD game/level/hazards "the berserker picks zombies that are not on fire (Flammable)"
  UPWARD game/level/pirates "a caught pirate comes back as the zombie of its shape (ReincarnationList)"
  UPWARD game/play "power-up cards fly in through the CardCatcher, and the camera follows the herd (KeepTargetInView)")
ht_game_folder(game/level/taunts BUILDS_ON game/language game/herd)
ht_game_folder(game/level/animals BUILDS_ON game/cellengine game/level/taunts)
ht_game_folder(game/level/pirates BUILDS_ON game/herd
  UPWARD game/level/hazards "a pirate's shield is an obstacle (DestructableObject) given its health at spawn")
ht_game_folder(game/level/hazards BUILDS_ON game/level/animals game/level/pirates)
ht_game_folder(game/level/intro BUILDS_ON game/herd)
ht_game_folder(game/level/editors BUILDS_ON game/level/world)
ht_game_folder(game/menus BUILDS_ON game/timers game/herd
  UPWARD game/play "the main and loadout menus read and clear the saved score (ScoreStore), and menu panels fit the screen with AlignToCamera")
ht_game_folder(game/play BUILDS_ON game/menus game/level/hazards game/level/intro)

file(WRITE "${CMAKE_BINARY_DIR}/game_folders.txt" "${HT_GAME_TABLE}")

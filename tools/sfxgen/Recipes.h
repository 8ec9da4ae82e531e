#pragma once

#include "Sound.h"

// Every sound of the game as a short recipe. Each returns the raw mix; the catalogue finishes it
// (DC removal, fades, level).
namespace sfxgen::recipes {

// Impacts and weapons
Sound RockHit();
Sound WoodHit();
Sound Gunshot();
Sound SwordOnObstacle();
Sound AttackSwing();
Sound SwordSwing();
Sound Hit();
Sound BombBlast();

// Creatures
Sound OpponentDeath();
Sound ZombieDeath();
Sound CardCarrierDeath();
Sound Berserker();
Sound BiggerHorde();

// Rewards and jingles
Sound CardsThrown();
Sound Coin();
Sound CoinThrow();
Sound Purchase();
Sound Boost();
Sound GameOver();
Sound TargetReached();
Sound LevelComplete();

// Interface
Sound ButtonDown();
Sound ButtonUp();

}  // namespace sfxgen::recipes

// The collision pass of a fight step: clashes, guards, hits and pushes between the actors of
// fighters of different teams, and the defender's reaction to a hit.
#pragma once

#include "engine/Fighter.h"

// Where two rectangles met: the centre of their common part.
struct ContactPoint {
    int x = 0;
    int y = 0;
};

// Every pair of actors of fighters of different teams on the same ground line, in slot order.
void CheckCollisions(FighterTable& table);
// One ordered pair: the attacker's fighter and actor against the defender's.
void ResolveContact(Fighter& attackerFighter, Fighter& defenderFighter, Actor& attacker, Actor& defender);

// Each returns 1 and fills the point when it finds contact.
int TestClash(const Actor& attacker, const Actor& defender, ContactPoint& point);
int TestGuard(const Actor& attacker, const Actor& defender, ContactPoint& point);
int TestUpperHit(const Actor& attacker, const Actor& defender, ContactPoint& point);
int TestLowerHit(const Actor& attacker, const Actor& defender, ContactPoint& point);
// 1 when both push rectangles are on and overlap; the distance is half the overlap's width.
int TestPush(const Actor& first, const Actor& second, int& distance);

void ApplyHitReaction(Fighter& attackerFighter, Fighter& defenderFighter, Actor& attacker, Actor& defender,
                      int contactX, int contactY, int upper);

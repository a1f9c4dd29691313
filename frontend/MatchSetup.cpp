/*
 * Stores the menus' choices, indexed by player from 0.
 */
#include "frontend/MatchSetup.h"

std::string g_fighterFolder[MAX_FIGHTERS];
int g_team[MAX_FIGHTERS] = {};

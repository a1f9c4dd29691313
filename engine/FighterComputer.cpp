// Computer play of a fighter: choosing and following a target, changing lines, and the patterns
// of its current character's computer-play block.
#include <cmath>

#include "engine/Fighter.h"
#include "engine/Random.h"
#include "engine/ScreenRect.h"

namespace {

const GameCpuSettings& NoCpuSettings() {
    static const GameCpuSettings none;
    return none;
}

int HorizontalDistance(const Actor& a, const Actor& b) {
    return TruncToInt(std::fabs(a.x - b.x));
}

bool Draw(int rate) {
    return Rand() % CPU_RATE_SCALE < rate;
}

void EndPattern(Fighter& f) {
    f.cpuPatternRunning = 0;
    f.cpuItemIndex = 0;
}

void ClearCommandRing(Fighter& f) {
    const int c = f.currentCharacter;
    if (c >= 0 && c < MAX_CHARACTERS && f.commandLists[c]) f.commandLists[c]->ClearRing();
}

// The fighter in the slot, when it takes part and is in play.
Fighter* InPlay(const Fighter& f, int slot) {
    if (slot < 0 || slot >= PlayerSlots()) return nullptr;
    Fighter* other = (*f.fighterTable)[slot];
    return other && other->mainActor ? other : nullptr;
}

Fighter* Opponent(const Fighter& f, int slot) {
    Fighter* other = InPlay(f, slot);
    return other && other->team != f.team ? other : nullptr;
}

bool TouchesAny(const ScreenRect& box, const Actor& owner, const std::int32_t* on, const CRect4* rects,
                int count) {
    for (int k = 0; k < count; ++k) {
        if (on[k] != 0 && Overlap(Placed(rects[k], owner), box)) return true;
    }
    return false;
}

bool TouchesAttack(const ScreenRect& box, const Actor& owner) {
    return TouchesAny(box, owner, owner.rects.attackRectOn, owner.rects.attackRect, 2);
}

// Whether the pattern's trigger box, placed at the fighter, starts it in this step. Every
// touching rectangle the rules name costs one draw of the random sequence.
bool PatternFires(const Fighter& f, const GameCpuPattern& p) {
    const Actor& m = *f.mainActor;
    const CCpuPattern& rule = p.pattern;
    const ScreenRect box = Placed(CRect4{rule.box[0], rule.box[1], rule.box[2], rule.box[3]}, m);
    bool chosen = false;
    for (int i = 0; i < PlayerSlots(); ++i) {
        const Fighter* other = InPlay(f, i);
        if (!other || other == &f) continue;
        const Actor& o = *other->mainActor;
        const bool onLine = o.groundLine == m.groundLine;
        switch (rule.rectKind) {
            case RANGE_HURT: {
                if (!onLine || other->team == f.team || o.stunTime > 0) break;
                const CHitRects& h = o.rects;
                const std::int32_t on[] = {h.upperHurtRectOn[0], h.lowerHurtRectOn[0], h.upperHurtRectOn[1],
                                           h.lowerHurtRectOn[1]};
                const CRect4 rects[] = {h.upperHurtRect[0], h.lowerHurtRect[0], h.upperHurtRect[1],
                                        h.lowerHurtRect[1]};
                // Kept on purpose: the next candidate is tried, and draws, after a success too.
                if (TouchesAny(box, o, on, rects, 4) && Draw(rule.rate)) chosen = true;
                break;
            }
            case RANGE_PICTURE: {
                if (!onLine) break;
                const ScreenRect picture{
                    o.screenX, o.screenY,
                    SaturateToInt(std::int64_t{o.screenX} + other->PictureWidth(o.picture)),
                    SaturateToInt(std::int64_t{o.screenY} + other->PictureHeight(o.picture))};
                if (Overlap(picture, box)) return Draw(rule.rate);
                break;
            }
            case RANGE_ATTACK: {
                if (onLine && TouchesAttack(box, o) && Draw(rule.rate)) chosen = true;
                for (int s = 0; s < other->spawnedCount; ++s) {
                    const Actor& sprite = *other->spawned[s];
                    if (sprite.groundLine != m.groundLine || !TouchesAttack(box, sprite)) continue;
                    if (Draw(rule.rate)) chosen = true;
                    break;
                }
                break;
            }
            case RANGE_GUARD:
                if (!onLine || o.stunTime > 0) break;
                if (TouchesAny(box, o, &o.rects.guardRectOn, &o.rects.guardRect, 1)) return Draw(rule.rate);
                break;
            default:
                return false;
        }
    }
    return chosen;
}

void ChoosePattern(Fighter& f) {
    f.cpuItemSteps = 0;
    if (f.mainActor->controlMode != CONTROL_FREE) return;
    f.cpuItemPending = 1;
    const GameCpuSettings& block = f.CurrentCpuSettings();
    for (std::size_t n = 0; n < block.patterns.size(); ++n) {
        if (PatternFires(f, *block.patterns[n])) {
            f.cpuPatternIndex = static_cast<int>(n);
            f.cpuPatternRunning = 1;
            return;
        }
    }
}

// Starts the item's action, from free movement or as a cancel; false when the pattern ends.
bool StartItem(Fighter& f, const CCpuPatternItem& item) {
    Actor& m = *f.mainActor;
    // Decision: an item is tried once, whether it starts from free movement or as a cancel, so an
    // action that may cancel into itself does not repeat for ever.
    f.cpuItemPending = 0;
    const CCommandResult result = ForEveryStance(item.action);
    if (m.controlMode == CONTROL_FREE) {
        if (f.TryEnterAction(m, result)) {
            f.cpuItemSteps = 0;
            ClearCommandRing(f);
            m.controlMode = CONTROL_ACTION;
            m.hitConfirmed = 0;
        }
        return true;
    }
    if (m.controlMode != CONTROL_ACTION) return true;
    switch (f.CheckCancel(m, result)) {
        case CancelCheck::ALLOWED:
            if (!f.TryEnterAction(m, result)) return false;
            f.cpuItemSteps = 0;
            ClearCommandRing(f);
            m.hitConfirmed = 0;
            return true;
        case CancelCheck::STATE_FORBIDS: {
            // Waiting for a hit that has not come ends the pattern; a cancel never allowed does not.
            const Action* running = f.ActionAt(m.action);
            return !(running && running->cancelState == CANCEL_AFTER_HIT);
        }
        default:
            return true;
    }
}

void PlayPattern(Fighter& f) {
    const GameCpuSettings& block = f.CurrentCpuSettings();
    const int n = f.cpuPatternIndex;
    // Guard: the character may have changed while the pattern played; a pattern or item that no
    // longer exists ends it, and so does a pattern without items.
    if (n < 0 || n >= static_cast<int>(block.patterns.size())) {
        EndPattern(f);
        return;
    }
    const std::vector<CCpuPatternItem>& items = block.patterns[n]->items;
    const int i = f.cpuItemIndex;
    if (i < 0 || i >= static_cast<int>(items.size())) {
        EndPattern(f);
        return;
    }
    const CCpuPatternItem& item = items[i];
    // Guard: a pattern ended by its cancel stops here; counting the item on would leave the next
    // pattern to start past its first item.
    if (item.action != NONE && f.cpuItemPending == 1 && !StartItem(f, item)) {
        EndPattern(f);
        return;
    }
    // An item without an action is a pause of its frames.
    if (f.cpuItemSteps > item.frames) {
        f.cpuItemPending = 1;
        ++f.cpuItemIndex;
        if (f.cpuItemIndex >= static_cast<int>(items.size())) EndPattern(f);
    }
}

}  // namespace

const GameCpuSettings& Fighter::CurrentCpuSettings() const {
    const int c = currentCharacter;
    return c >= 0 && c < cpuSettingsCount && c < MAX_CHARACTERS ? cpuSettings[c] : NoCpuSettings();
}

void Fighter::ControlByComputer(bool opponentsLeft) {
    // Guard: a fighter out of play or outside a battle has nothing to steer.
    if (!opponentsLeft || !mainActor || !fighterTable) return;
    const int players = PlayerSlots();
    // Guard: the target is drawn from the battle's slots only; with no opponent among them
    // (one could stand in a slot beyond) the draw would never end.
    bool any = false;
    for (int i = 0; i < players; ++i) any = any || Opponent(*this, i);
    if (!any) return;
    while (!Opponent(*this, cpuTarget)) cpuTarget = Rand() % players;

    Actor& m = *mainActor;
    const CCpuSettings& s = CurrentCpuSettings().settings;
    for (int i = 0; i < players; ++i) {
        const Fighter* o = Opponent(*this, i);
        if (!o) continue;
        const int current = (*fighterTable)[cpuTarget]->hp.value;
        if ((s.targetRule == 1 && o->hp.value > current) || (s.targetRule == 0 && o->hp.value < current)) {
            cpuTarget = i;
        }
    }
    for (int i = 0; i < players; ++i) {
        const Fighter* o = Opponent(*this, i);
        if (!o || o->mainActor->groundLine != m.groundLine) continue;
        const int d = HorizontalDistance(m, *o->mainActor);
        if (d < s.distance && d < HorizontalDistance(m, *(*fighterTable)[cpuTarget]->mainActor))
            cpuTarget = i;
    }

    const Actor& t = *(*fighterTable)[cpuTarget]->mainActor;
    const int d = HorizontalDistance(m, t);
    if (m.airborne == MOVEMENT_GROUND) {
        if (m.stance == STANCE_AIRBORNE) {
            movementState = MOVE_FALL;
        } else if (d > s.distance) {
            movementState = m.x < t.x ? MOVE_WALK_RIGHT : (m.x > t.x ? MOVE_WALK_LEFT : MOVE_NEUTRAL);
        } else {
            movementState = MOVE_NEUTRAL;
            if (m.controlMode == CONTROL_FREE && t.x > m.x) m.facing = FACING_RIGHT;
            if (m.controlMode == CONTROL_FREE && t.x < m.x) m.facing = FACING_LEFT;
        }
    } else if (m.airborne == MOVEMENT_AIR) {
        movementState = MOVE_NEUTRAL;
    }

    if (t.groundLine != m.groundLine && m.controlMode == CONTROL_FREE &&
        TryEnterAction(m, ForEveryStance(s.lineMoveAction))) {
        ClearCommandRing(*this);
        m.controlMode = CONTROL_ACTION;
        m.hitConfirmed = 0;
    }

    if (effects && effects->IsFrozen()) return;
    if (cpuPatternRunning == 0) {
        ChoosePattern(*this);
    } else {
        PlayPattern(*this);
    }
}

/*
 * Draws a fighter's pictures from plain shapes. A pose row gives the hip position and limb
 * directions, JointsOf turns it into joint positions at the fighter's size, and DrawFigure paints
 * those joints from back to front. FighterPicture sends body numbers down that path and the others
 * to small painters for shots, sparks and the status display. ReachPoint reads the same joints at
 * the scale of the body pictures, so its point lies on the drawn hand or foot. The face, image and
 * win pictures reuse the figure at larger scales.
 */
#include "tools/FighterArt.h"

#include <cmath>
#include <string>
#include <vector>

namespace demo {

namespace {

// sin of 0, 5, ..., 90 degrees: poses use multiples of five degrees, and a table keeps the
// pictures free of library maths.
constexpr double SINE_TABLE[19] = {0.0,          0.0871557427, 0.1736481777, 0.2588190451, 0.3420201433,
                                   0.4226182617, 0.5,          0.5735764364, 0.6427876097, 0.7071067812,
                                   0.7660444431, 0.8191520443, 0.8660254038, 0.9063077870, 0.9396926208,
                                   0.9659258263, 0.9848077530, 0.9961946981, 1.0};

// Snaps the angle to the nearest multiple of five, then folds it into the first quadrant. The
// double modulo brings negative angles into 0 to 359, and the last one turns a rounded 360 back
// into 0, as for 358. For -20 the angle becomes 340, takes the last branch and gives
// -SINE_TABLE[4], about -0.342.
double SinDeg(int degrees) {
    int a = ((degrees % 360) + 360) % 360;
    a = (a + 2) / 5 * 5 % 360;
    if (a <= 90) return SINE_TABLE[a / 5];
    if (a <= 180) return SINE_TABLE[(180 - a) / 5];
    if (a <= 270) return -SINE_TABLE[(a - 180) / 5];
    return -SINE_TABLE[(360 - a) / 5];
}

// The shift of 90 is a multiple of five, so sine and cosine snap to the same angle: 88 is read as
// 90 by both and gives exactly 1 and 0.
double CosDeg(int degrees) {
    return SinDeg(degrees + 90);
}

// Base lengths of the figure, pixels at size 100.
constexpr double TORSO = 32, UPPER_ARM = 17, FOREARM = 16, THIGH = 22, SHIN = 22, HEAD = 10, NECK = 4;

// Directions of limb segments: 0 straight down, 90 forward, 180 up, -90 backward. The torso's is
// measured from straight up: positive leans forward.
struct Limb {
    // Both directions are absolute; the lower part does not turn with the upper one. {90, 90} is a
    // limb stretched straight forward, {30, 120} one bent at the middle joint.
    int upper, lower;
};

// One row of the pose table. The hip is an offset from the foot point in base pixels, with y
// growing downward, so a negative hipY lifts it. The feet are not pinned to the ground: they land
// where the hip and the leg directions take them.
struct Pose {
    int picture;
    int hipX, hipY, torso;
    Limb frontArm, backArm, frontLeg, backLeg;
};

// Rows are found by picture number, so their order is free except for the first, which is the
// fallback. A hip at -44 is thigh plus shin (22 + 22) above the foot point. In P_STAND1 the front
// foot ends at -44 + 22 * 0.966 + 22, about -0.75, so a deeper knee bend needs a lower hip.
constexpr Pose POSES[] = {
    {P_STAND1, 0, -44, 5, {30, 120}, {15, 100}, {15, 0}, {-15, -5}},
    {P_STAND2, 0, -43, 3, {35, 125}, {20, 105}, {15, 0}, {-15, -5}},
    {P_WALK1, 2, -43, 10, {40, 120}, {-10, 80}, {25, 5}, {-20, -10}},
    {P_WALK2, 2, -43, 10, {10, 110}, {30, 110}, {-15, -5}, {20, 5}},
    {P_CROUCH, -4, -26, 20, {40, 130}, {30, 110}, {70, -20}, {30, -80}},
    {P_JUMP, 0, -50, 10, {150, 170}, {130, 160}, {60, -10}, {30, -30}},
    {P_JUMP_FALL, 0, -44, 0, {120, 100}, {100, 80}, {10, 0}, {-10, 0}},
    {P_LAND, -2, -34, 25, {50, 120}, {40, 100}, {45, -20}, {20, -40}},
    {P_PUNCH_READY, -2, -44, 10, {-20, 110}, {30, 110}, {20, 0}, {-20, -5}},
    {P_PUNCH, 4, -44, 15, {90, 90}, {-30, 10}, {25, 5}, {-25, -10}},
    {P_KICK_READY, -4, -44, -5, {40, 130}, {-30, 40}, {80, 0}, {0, 0}},
    {P_KICK, -6, -44, -15, {60, 130}, {-60, -20}, {95, 95}, {0, 0}},
    {P_UPPERCUT, 6, -46, 5, {120, 150}, {-20, 30}, {20, 0}, {-15, -5}},
    {P_CROUCH_PUNCH, 0, -26, 20, {70, 70}, {30, 110}, {70, -20}, {30, -80}},
    {P_SWEEP, -6, -26, 30, {50, 110}, {30, 60}, {80, 95}, {30, -80}},
    {P_AIR_PUNCH, 0, -50, 15, {70, 70}, {-30, 20}, {60, -10}, {30, -30}},
    {P_AIR_KICK, 0, -50, -10, {60, 140}, {-40, 0}, {60, 60}, {20, -30}},
    {P_GRAB, 2, -44, 20, {80, 80}, {70, 70}, {25, 5}, {-20, -10}},
    {P_THROW_LIFT, 0, -46, 0, {150, 160}, {140, 160}, {20, 0}, {-20, -5}},
    {P_THROW_TOSS, -2, -44, -20, {-130, -160}, {-110, -150}, {10, -10}, {-30, -10}},
    {P_SHOT_READY, -4, -42, 0, {-60, -30}, {-50, -20}, {30, 5}, {-30, -10}},
    {P_SHOT_RELEASE, 6, -42, 15, {90, 90}, {85, 88}, {35, 5}, {-30, -10}},
    {P_GUARD_HIGH, -2, -44, -5, {60, 170}, {50, 160}, {20, 0}, {-20, -5}},
    {P_GUARD_LOW, -4, -26, 15, {60, 110}, {50, 100}, {70, -20}, {30, -80}},
    {P_HIT_HIGH, -4, -44, -20, {-40, -10}, {-60, -30}, {10, 0}, {-20, -5}},
    {P_HIT_LOW, 2, -42, 30, {20, 40}, {10, 30}, {10, 0}, {-15, -5}},
    {P_HIT_CROUCH, -6, -26, -10, {-30, 0}, {-50, -20}, {70, -20}, {30, -80}},
    {P_HIT_AIR, 0, -50, -40, {-120, -150}, {-100, -140}, {40, 10}, {60, 40}},
    {P_LAUNCHED, 0, -50, -60, {-150, -170}, {-130, -160}, {50, 20}, {70, 50}},
    {P_DOWN, 8, -8, -90, {-170, -170}, {-160, -165}, {90, 90}, {85, 95}},
    {P_GET_UP, -2, -28, 35, {20, 60}, {10, 50}, {70, -20}, {30, -80}},
    {P_HELD_SPIN, 8, -56, -90, {170, 170}, {160, 165}, {90, 90}, {85, 95}},
    {P_KO, 6, -8, -90, {150, 150}, {-160, -160}, {120, 60}, {110, 70}},
    {P_WIN1, 0, -44, 0, {170, 180}, {20, 100}, {20, 0}, {-20, 0}},
    {P_WIN2, 0, -44, -5, {150, 160}, {-150, -160}, {25, 0}, {-25, 0}},
};

// A number without a row gives the first pose instead of an error, so a forgotten row shows up as
// a standing figure.
const Pose& PoseOf(int picture) {
    for (const Pose& p : POSES) {
        if (p.picture == picture) return p;
    }
    return POSES[0];
}

// Canvas y grows downward, so adding the cosine to y makes 0 degrees point down. With length 22,
// 90 degrees moves 22 forward and 180 degrees 22 up.
Point Along(Point from, int degrees, double length) {
    return {from.x + SinDeg(degrees) * length, from.y + CosDeg(degrees) * length};
}

// The joints of a pose relative to the foot point, at the fighter's size times `scale`.
struct Joints {
    Point hip, shoulder, head;
    Point frontElbow, frontHand, backElbow, backHand;
    Point frontKnee, frontFoot, backKnee, backFoot;
    double unit;  // pixels per base pixel
};

// Works outwards from the hip, because each joint is measured from the one before it: the shoulder
// must be set before the elbows, the elbows before the hands and the knees before the feet.
Joints JointsOf(const FighterStyle& style, const Pose& p, double scale) {
    Joints j;
    // Size 110 at scale 2 gives 2.2 pixels per base pixel. The hip offset uses the same unit as
    // the limbs, which keeps the feet near the ground at every size.
    j.unit = style.size / 100.0 * scale;
    const double u = j.unit;
    j.hip = {p.hipX * u, p.hipY * u};
    // The torso angle starts from straight up, so the cosine is subtracted here where Along adds
    // it. P_DOWN has -90, which puts the shoulder 32 base pixels behind the hip at the same
    // height: the body lies flat.
    j.shoulder = {j.hip.x + SinDeg(p.torso) * TORSO * u, j.hip.y - CosDeg(p.torso) * TORSO * u};
    j.head = {j.shoulder.x + SinDeg(p.torso) * (NECK + HEAD) * u,
              j.shoulder.y - CosDeg(p.torso) * (NECK + HEAD) * u};
    j.frontElbow = Along(j.shoulder, p.frontArm.upper, UPPER_ARM * u);
    j.frontHand = Along(j.frontElbow, p.frontArm.lower, FOREARM * u);
    j.backElbow = Along(j.shoulder, p.backArm.upper, UPPER_ARM * u);
    j.backHand = Along(j.backElbow, p.backArm.lower, FOREARM * u);
    j.frontKnee = Along(j.hip, p.frontLeg.upper, THIGH * u);
    j.frontFoot = Along(j.frontKnee, p.frontLeg.lower, SHIN * u);
    j.backKnee = Along(j.hip, p.backLeg.upper, THIGH * u);
    j.backFoot = Along(j.backKnee, p.backLeg.lower, SHIN * u);
    return j;
}

Point Offset(Point p, Point origin) {
    return {p.x + origin.x, p.y + origin.y};
}

constexpr Colour OUTLINE = RGB(24, 16, 32);

// One limb: its outline first, then thigh or upper arm, lower part and the hand or foot.
void DrawLimb(Canvas& c, Point joint, Point middle, Point end, double radius, double outline, Colour upper,
              Colour lower, Colour tip) {
    // The three outline shapes go down before the fills. Finishing one part at a time would leave
    // a dark line across the middle joint.
    c.Capsule(joint, middle, radius + outline, OUTLINE);
    c.Capsule(middle, end, radius + outline, OUTLINE);
    c.Disc(end, radius + 1.5 + outline, OUTLINE);
    c.Capsule(joint, middle, radius, upper);
    c.Capsule(middle, end, radius, lower);
    c.Disc(end, radius + 1.5, tip);
}

// Fills a four-cornered body between hip and shoulder. (nx, ny) is the unit vector across the
// spine, and the style's shoulder and waist are half-widths, stepped off to both sides: a waist of
// 8 makes the hip end 16 base pixels wide.
void DrawTorso(Canvas& c, const FighterStyle& s, Point hip, Point shoulder, double u, double outline,
               Colour fill) {
    const double dx = shoulder.x - hip.x, dy = shoulder.y - hip.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double nx = length > 0 ? -dy / length : 1, ny = length > 0 ? dx / length : 0;
    // The first pass paints the shape enlarged by the outline, sideways and past both ends; the
    // second paints the true shape over it and leaves a dark rim.
    for (int pass = 0; pass < 2; ++pass) {
        const double grow = pass == 0 ? outline : 0;
        const Colour colour = pass == 0 ? OUTLINE : fill;
        const double top = s.shoulder * u + grow, bottom = s.waist * u + grow;
        const Point beyondHip = {hip.x - dx / length * grow, hip.y - dy / length * grow};
        const Point beyondShoulder = {shoulder.x + dx / length * grow, shoulder.y + dy / length * grow};
        c.ConvexPolygon({{beyondHip.x + nx * bottom, beyondHip.y + ny * bottom},
                         {beyondShoulder.x + nx * top, beyondShoulder.y + ny * top},
                         {beyondShoulder.x - nx * top, beyondShoulder.y - ny * top},
                         {beyondHip.x - nx * bottom, beyondHip.y - ny * bottom}},
                        colour);
        // The discs are part of both passes, so the rim follows the rounded ends too.
        if (s.torso == TorsoShape::ROUNDED) {
            c.Disc(shoulder, top, colour);
            c.Disc(hip, bottom, colour);
        }
    }
    // The belt.
    c.Capsule({hip.x + nx * s.waist * u, hip.y + ny * s.waist * u},
              {hip.x - nx * s.waist * u, hip.y - ny * s.waist * u}, 1.6 * u, s.trim);
}

void DrawHead(Canvas& c, const FighterStyle& s, Point head, double u, double outline) {
    const double r = HEAD * u;
    switch (s.head) {
        case HeadShape::SQUARE:
            c.FillRect(static_cast<int>(head.x - r - outline), static_cast<int>(head.y - r - outline),
                       static_cast<int>(head.x + r + outline), static_cast<int>(head.y + r + outline),
                       OUTLINE);
            c.FillRect(static_cast<int>(head.x - r), static_cast<int>(head.y - r),
                       static_cast<int>(head.x + r), static_cast<int>(head.y + r), s.skin);
            // The hair reaches from -r to -0.4r, the top 30 percent of the head, and has to come
            // after the skin it covers.
            c.FillRect(static_cast<int>(head.x - r), static_cast<int>(head.y - r),
                       static_cast<int>(head.x + r), static_cast<int>(head.y - r * 0.4), s.hair);
            break;
        case HeadShape::SPIKY:
            // Five spikes, 0.45r apart, with tips leaning outwards: for k = 2 the base is centred
            // at 0.9r and the tip lies at 1.2r. They come before the head discs, which hide their
            // lower edges.
            for (int k = -2; k <= 2; ++k) {
                const double bx = head.x + k * r * 0.45;
                c.ConvexPolygon({{bx - r * 0.35, head.y - r * 0.5},
                                 {bx + k * r * 0.15, head.y - r * 1.7},
                                 {bx + r * 0.35, head.y - r * 0.5}},
                                s.hair);
            }
            c.Disc(head, r + outline, OUTLINE);
            c.Disc(head, r, s.skin);
            c.Ellipse({head.x, head.y - r * 0.55}, r * 0.95, r * 0.45, s.hair);
            break;
        case HeadShape::ROUND:
            c.Disc(head, r + outline, OUTLINE);
            // The whole disc is hair. The face is a smaller ellipse moved forward and down,
            // spanning -0.6r to r across, so hair stays visible at the back and top.
            c.Disc(head, r, s.hair);
            c.Ellipse({head.x + r * 0.2, head.y + r * 0.15}, r * 0.8, r * 0.8, s.skin);
            c.Capsule({head.x - r, head.y - r * 0.3}, {head.x + r, head.y - r * 0.3}, 1.5 * u, WHITE);
            break;
    }
    c.Disc({head.x + r * 0.5, head.y}, 1.3 * u, OUTLINE);  // the eye looks forward
}

// The figure of a pose on the canvas with its foot point at `origin`.
void DrawFigure(Canvas& c, const FighterStyle& s, int picture, double scale, Point origin) {
    const Joints j = JointsOf(s, PoseOf(picture), scale);
    const double u = j.unit;
    // The outline follows the picture scale but not the fighter's size, so large and small
    // fighters have equally thick lines in the same kind of picture.
    const double radius = s.limb * u, outline = 1.2 * scale;
    auto at = [&](Point p) { return Offset(p, origin); };
    // The call order is the depth order: back arm and back leg, torso, head, front leg, front arm.
    // Later shapes cover earlier ones, and the back limbs get lower Shade values to set them
    // apart.
    DrawLimb(c, at(j.shoulder), at(j.backElbow), at(j.backHand), radius, outline, Shade(s.body, 70),
             Shade(s.skin, 75), Shade(s.skin, 75));
    DrawLimb(c, at(j.hip), at(j.backKnee), at(j.backFoot), radius + 0.5 * u, outline, Shade(s.trim, 70),
             Shade(s.trim, 70), Shade(OUTLINE, 200));
    DrawTorso(c, s, at(j.hip), at(j.shoulder), u, outline, s.body);
    DrawHead(c, s, at(j.head), u, outline);
    DrawLimb(c, at(j.hip), at(j.frontKnee), at(j.frontFoot), radius + 0.5 * u, outline, s.trim, s.trim,
             Shade(OUTLINE, 250));
    DrawLimb(c, at(j.shoulder), at(j.frontElbow), at(j.frontHand), radius, outline, s.body, s.skin, s.skin);
}

Canvas BodyPicture(const FighterStyle& s, int picture) {
    Canvas c(BODY_CANVAS, BODY_CANVAS);
    // The foot point is the middle of the bottom edge. ReachPoint measures from that same point,
    // so its scale must stay equal to the 1.0 used here.
    DrawFigure(c, s, picture, 1.0, {BODY_CANVAS / 2.0, static_cast<double>(BODY_CANVAS)});
    return c;
}

Canvas ShotPicture(const FighterStyle& s, int frame) {
    Canvas c(40, 40);
    const Point centre{20, 20};
    // The second frame is two pixels larger, which makes the shot pulse. ORB grows as a whole
    // except for its highlight, BLOCK in its outer diamond and STAR in its core. BLOCK then
    // reaches the canvas edge at 38 + 2 = 40.
    const double grow = frame == 0 ? 0 : 2;
    switch (s.shotShape) {
        case ShotShape::ORB:
            c.Disc(centre, 16 + grow, Shade(s.shot, 60));
            c.Disc(centre, 12 + grow, s.shot);
            c.Disc({17, 16}, 5, WHITE);
            break;
        case ShotShape::BLOCK:
            c.ConvexPolygon({{20, 2 - grow}, {38 + grow, 20}, {20, 38 + grow}, {2 - grow, 20}},
                            Shade(s.shot, 60));
            c.FillRect(11, 11, 29, 29, s.shot);
            c.FillRect(15, 15, 22, 22, WHITE);
            break;
        case ShotShape::STAR:
            c.ConvexPolygon({{20, 1}, {25, 20}, {20, 39}, {15, 20}}, s.shot);
            c.ConvexPolygon({{1, 20}, {20, 15}, {39, 20}, {20, 25}}, s.shot);
            c.Disc(centre, 6 + grow, WHITE);
            break;
    }
    return c;
}

Canvas BurstPicture(const FighterStyle& s, int frame) {
    Canvas c(48, 48);
    const double r = frame == 0 ? 12 : 20;
    c.Disc({24, 24}, r + 3, s.shot);
    // Painting KEY over the middle leaves a ring three pixels wide. The second frame's ring has
    // radius 23, which still fits the 48-pixel canvas around its centre at 24.
    c.Disc({24, 24}, r, KEY);
    c.Disc({24, 24}, r * 0.4, WHITE);
    return c;
}

// A star of rays; marks are drawn centred on the contact point.
Canvas SparkPicture(Colour ray, Colour core, int rays, double length) {
    Canvas c(32, 32);
    for (int k = 0; k < rays; ++k) {
        // Ray counts should give multiples of five degrees, since SinDeg snaps: 8, 6 and 4 rays
        // give 45, 60 and 90. Seven would give 51, drawn as 50, and uneven gaps.
        const int angle = k * 360 / rays;
        c.Capsule({16, 16}, {16 + SinDeg(angle) * length, 16 + CosDeg(angle) * length}, 2, ray);
    }
    c.Disc({16, 16}, 5, core);
    return c;
}

// 164 pixels wide, so the third display of a row (from x 472) ends inside the screen.
Canvas StatusPanel(const FighterStyle& s) {
    Canvas c(164, 46);
    c.FillRect(0, 0, 164, 46, Shade(s.body, 45));
    c.FrameRect(0, 0, 164, 46, 2, Shade(s.body, 140));
    c.Text(7, 4, s.name, 1, WHITE);
    // This is 154 by 12 and the next one 94 by 8. The bars are 150 by 8 and 90 by 4, so a centred
    // bar has a two-pixel border; change the sizes together.
    c.FillRect(5, 15, 159, 27, RGB(20, 20, 20));  // behind the HP bar
    c.FillRect(5, 29, 99, 37, RGB(20, 20, 20));   // behind the MP bar
    return c;
}

Canvas Bar(int width, int height, Colour left, Colour right) {
    Canvas c(width, height);
    // Dividing by width - 1 lets the last column reach the full right colour: x runs from 0 to 149
    // for a width of 150.
    for (int x = 0; x < width; ++x) c.FillRect(x, 0, x + 1, height, Blend(left, right, x, width - 1));
    c.FillRect(0, 0, width, 1, Shade(Blend(left, right, 1, 2), 140));
    return c;
}

// A negative number leaves the canvas blank but at the same size, so a blank can stand in a
// digit's place. Other values must be 0 to 9, as the character is computed from '0'.
Canvas Digit(int d) {
    Canvas c(10, 14);
    if (d >= 0) c.Text(0, 0, std::string(1, static_cast<char>('0' + d)), 2, RGB(255, 250, 220));
    return c;
}

constexpr const char* MOVE_LINES[] = {
    "A  PUNCH       B  KICK", "C  UPPERCUT    X  GUARD", "Y  THROW       Z  LINE MOVE",
    "DOWN  DOWN-FORWARD",     "FORWARD  A  :  SHOT",
};

}  // namespace

// The result is relative to the foot point, so y is negative above the ground. For P_PUNCH at size
// 100 the shoulder is near (12.3, -74.9) and the level arm adds 17 + 16, which puts the hand near
// (45.3, -74.9).
Point ReachPoint(const FighterStyle& style, int picture, Reach reach) {
    const Joints j = JointsOf(style, PoseOf(picture), 1.0);
    return reach == Reach::HAND ? j.frontHand : j.frontFoot;
}

Canvas FighterPicture(const FighterStyle& s, int picture) {
    // Relies on the body poses being numbered before the other pictures.
    if (picture < P_BODY_COUNT) return BodyPicture(s, picture);
    switch (picture) {
        case P_SHOT1:
        case P_SHOT2:
            return ShotPicture(s, picture - P_SHOT1);
        case P_BURST1:
        case P_BURST2:
            return BurstPicture(s, picture - P_BURST1);
        case P_SPARK1:
            return SparkPicture(RGB(255, 230, 80), WHITE, 8, 14);
        case P_SPARK2:
            return SparkPicture(RGB(255, 140, 40), RGB(255, 230, 80), 8, 10);
        case P_GUARD_SPARK:
            return SparkPicture(RGB(120, 200, 255), WHITE, 6, 12);
        case P_CLASH_SPARK:
            return SparkPicture(WHITE, RGB(255, 80, 80), 4, 15);
        case P_SHADOW: {
            Canvas c(56, 12);
            c.Ellipse({28, 6}, 27, 5.5, RGB(40, 40, 48));
            return c;
        }
        case P_STATUS_PANEL:
            return StatusPanel(s);
        case P_HP_BAR:
            return Bar(150, 8, RGB(250, 220, 60), RGB(230, 60, 30));
        case P_MP_BAR:
            return Bar(90, 4, RGB(80, 220, 255), RGB(40, 90, 250));
        case P_DIGIT_BLANK:
            return Digit(-1);
        default:
            // Digits must be numbered in a row from P_DIGIT0. A new picture needs its own case
            // above, or it ends up here.
            return Digit(picture - P_DIGIT0);
    }
}

Canvas FacePicture(const FighterStyle& s) {
    Canvas c(42, 52);
    c.VerticalGradient(0, 0, 42, 52, Shade(s.body, 130), Shade(s.body, 50));
    const double scale = 1.7;
    // The joints are computed first, at the scale drawn below, to find the origin that puts the
    // head centre at (21, 20). At size 100 the foot point then lies near y 173, far below the
    // 52-pixel cell, so the legs fall outside it.
    const Joints j = JointsOf(s, PoseOf(P_STAND1), scale);
    // The head in the upper half of the cell, the shoulders below it.
    DrawFigure(c, s, P_STAND1, scale, {21 - j.head.x, 20 - j.head.y});
    // Drawn last, so the frame stays whole where the shoulders reach the edge.
    c.FrameRect(0, 0, 42, 52, 1, WHITE);
    return c;
}

Canvas NamePicture(const FighterStyle& s) {
    const int scale = 4;
    // The extra 8 and 4 pixels are margins of four at the sides and two above and below, room for
    // the outline around the text.
    Canvas c(Canvas::TextWidth(s.name, scale) + 8, 8 * scale + 4);
    c.OutlinedText(4, 2, s.name, scale, WHITE, Shade(s.body, 80), 2);
    return c;
}

Canvas ImagePicture(const FighterStyle& s) {
    Canvas c(240, 320);
    // The foot point sits four pixels above the bottom edge, leaving room for the feet and their
    // outline.
    DrawFigure(c, s, P_STAND1, 2.6, {120, 316});
    return c;
}

Canvas WinPicture(const FighterStyle& s) {
    Canvas c(256, 256);
    DrawFigure(c, s, P_WIN2, 2.0, {128, 252});
    return c;
}

Canvas ExplanationPicture(const FighterStyle& s) {
    Canvas c(420, 250);
    c.FillRect(0, 0, 420, 250, RGB(16, 20, 40));
    c.FrameRect(0, 0, 420, 250, 3, s.body);
    c.OutlinedText(20, 16, s.name, 4, WHITE, Shade(s.body, 80), 2);
    // Five lines, 34 pixels apart, start at 70, 104, 138, 172 and 206. A sixth would start at 240
    // and run into the frame, which begins at 247.
    int y = 70;
    for (const char* line : MOVE_LINES) {
        c.Text(20, y, line, 2, RGB(230, 230, 240));
        y += 34;
    }
    return c;
}

}  // namespace demo

// The heroine on the gum tracks of stage 4-1: gripping, climbing and riding, the track ends and
// corners, breath and salt, letting go, landing with the free-spot search, and the gum trail.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/physics_world_2d.hpp"
#include "tests/classic/player_fixture.hpp"

namespace noralune::player_test {
namespace {

// Each value is both a track's id and its index in host.data.tracks, and next and previous hold
// these values too. The push_back order in City() must therefore match this order.
enum Track { WALL, CEILING, RECOVERY, CORNER_WALL, CORNER_CEILING };

// The order of a and b fixes the sense of travel, since track_s counts from points[0] toward
// points[1]. The normal points out of the surface to the side her body is on: {1, 0} on the
// block's right face, {0, 1} under a ceiling.
GumTrack track(int id, Vec2 a, Vec2 b, Vec2 normal) {
  GumTrack t;
  t.id = id;
  t.points[0] = a;
  t.points[1] = b;
  t.normal = normal;
  return t;
}

// Stage 4-1 with a block whose right face carries a wall track (its top is a landing), a
// ceiling with a track under it, a recovery track, and a wall track turning onto a ceiling one.
struct City : Classic {
  City() {
    host.chapter = 3;
    host.economy_live = true;
    // The upper bound in this chapter is top + 40, so this puts it at y -960, far above anything
    // these tests reach.
    host.data.top = -1000.0f;
    ground();
    solid({60, 100, 60, 124});      // the block: right face x 120, top y 100
    solid({300, 60, 300, 40});      // the ceiling: bottom y 100
    solid({1300, -300, 400, 600});  // a mass with no room inside
    auto& tracks = host.data.tracks;
    // It runs upward, so s is 0 at the floor and 124 at the block's top edge, and a positive ride
    // is a climb.
    tracks.push_back(track(WALL, {120, 224}, {120, 100}, {1, 0}));
    tracks[WALL].end = TrackEnd::Top;
    // Landing points are places for her feet: the middle of the block's top here, and for the
    // start a spot 20 to the right of the face, which leaves room for her half width of 7.5.
    tracks[WALL].land_end = {90, 100};
    tracks[WALL].start = TrackStart::Floor;
    tracks[WALL].land_start = {140, GROUND};
    tracks.push_back(track(CEILING, {300, 100}, {600, 100}, {0, 1}));
    tracks.push_back(track(RECOVERY, {700, 100}, {900, 100}, {0, 1}));
    tracks[RECOVERY].recovery = true;
    // No solid backs this pair; the corner exists only through next and previous. The wall part is
    // 104 long, and the ceiling part starts at the shared point (1000, 120) and runs left.
    tracks.push_back(track(CORNER_WALL, {1000, 224}, {1000, 120}, {-1, 0}));
    tracks[CORNER_WALL].next = CORNER_CEILING;
    tracks.push_back(track(CORNER_CEILING, {1000, 120}, {900, 120}, {0, 1}));
    tracks[CORNER_CEILING].previous = CORNER_WALL;
  }

  Player& stand(Vec2 at, Vec2 velocity = {}) {
    spawn(at, velocity);
    return *hero;
  }
  // Puts her on a track at distance s along it.
  Player& gripping(int index, float s) {
    // Writes the track state straight into her and so skips the grip test with its breath, salt
    // and push conditions. The step runs before she is placed, so tests set their controls and
    // salt after this call, or she would act on them too early.
    if (!hero) stand({400, GROUND});
    step();
    const GumTrack& t = host.data.tracks[static_cast<size_t>(index)];
    hero->track = t;
    hero->track_s = s;
    // For example, WALL at s 60 gives (120, 224) + (0, -1) * 60 = (120, 164).
    hero->position = t.points[0] + (t.points[1] - t.points[0]).normalized() * s;
    hero->velocity = {};
    return *hero;
  }
  // Nothing sends the release, so the key stays down for the rest of the scene; each case builds a
  // new City to start with none held.
  void key(int physical_key) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = physical_key;
    ev.pressed = true;
    devices().parse_input_event(ev);
  }
  // With an axis of 0 or more this sends a stick motion and ignores the button, which is why the
  // stick cases pass 0 for it. The pad is connected first, as device 0, the same device the event
  // names.
  void pad(int button, int axis = -1, float value = 0.0f) {
    eng::JoypadInfo info;
    info.device = 0;
    devices().set_joypad_connected(info, true);
    eng::InputEvent ev;
    ev.device = 0;
    ev.pressed = true;
    if (axis >= 0) {
      ev.type = eng::InputEventType::JoypadMotion;
      ev.axis = axis;
      ev.axis_value = value;
    } else {
      ev.type = eng::InputEventType::JoypadButton;
      ev.button = button;
    }
    devices().parse_input_event(ev);
  }
  // Her box overlaps no level solid.
  bool box_free() {
    std::vector<eng::ShapeHit> hits;
    // Her origin is at her feet and the box is 30 high, so its centre would be 15 up. The extra
    // 0.05 keeps mere contact with the floor from counting as overlap: with her feet at y 224 the
    // box ends at 223.95.
    auto box = eng::QueryShape::rectangle(Player::BODY_SIZE, eng::Transform2D::translation(hero->position - Vec2{0, 15.05f}));
    return tree.service<eng::PhysicsWorld2D>().intersect_shape(box, hits) == 0;
  }
};

TEST(PlayerGum, AWallTrackIsGrippedOnlyWhilePushingIntoIt) {
  struct Case {
    const char* name;
    Vec2 start;
    float fall;
    float axis;
    bool grips;
  };
  // At x 128.5 her left side is at 121, one unit off the block's face at 120, so the push decides
  // the outcome and not the distance.
  const Case cases[] = {
      {"standing_and_pushing_in", {128.5f, GROUND}, 0, -1, true},
      {"standing_without_a_push", {128.5f, GROUND}, 0, 0, false},
      {"pushing_away", {128.5f, GROUND}, 0, 1, false},
      {"falling_past", {128.5f, 130}, 100, 0, false},
      {"falling_past_pushing_in", {128.5f, 130}, 100, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City s;
    Player& hero = s.stand(c.start, {0, c.fall});
    s.input.x = c.axis;
    for (int i = 0; i < 30 && !hero.attached(); ++i) s.step();
    ASSERT_EQ(hero.attached(), c.grips);
    if (!c.grips) continue;
    EXPECT_EQ(hero.track->id, WALL);
    EXPECT_NEAR(hero.position.x, 120.0f, 1e-3f);
    // The wall track starts at y 224 and goes straight up, so her distance along it is her height
    // above that point.
    EXPECT_NEAR(hero.track_s, 224.0f - hero.position.y, 1e-3f);
    EXPECT_EQ(hero.velocity, Vec2{});
    EXPECT_EQ(hero.gum_climbs, 1);
    EXPECT_EQ(s.host.log.count("bubble"), 1);
    EXPECT_EQ(hero.up_dir(), (Vec2{1, 0}));
  }
}

TEST(PlayerGum, GripIsRefusedWithoutBreathGumOrCleanGumAndAfterLettingGo) {
  struct Case {
    const char* name;
    std::function<void(City&, Player&)> setup;
    int first_grip;  // steps until she grips; 0 for never in 40
  };
  // The salted rectangle covers x 110 to 130 and y 180 to 240, which takes in the foot of the wall
  // track where she would grip.
  const Case cases[] = {
      {"full_breath", [](City&, Player&) {}, 1},
      // 0.5 and a step's refill is still not above 1; the next step's is.
      {"breath_at_1_or_less", [](City&, Player& h) { h.breath = 0.5; }, 2},
      {"no_gum", [](City&, Player& h) { h.gum = false; }, 0},
      {"salted_gum", [](City& s, Player&) { s.host.salted.push_back({110, 180, 20, 60}); }, 0},
      {"after_landing", [](City&, Player& h) { h.stick_cooldown = Player::LAND_COOLDOWN; }, 15},
      {"after_letting_go", [](City&, Player& h) { h.stick_cooldown = Player::DETACH_COOLDOWN; }, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City s;
    Player& hero = s.stand({128.5f, GROUND});
    c.setup(s, hero);
    s.input.x = -1.0f;
    int steps = 0;
    while (!hero.attached() && steps < 40) {
      s.step();
      ++steps;
    }
    // For the cases that expect no grip, the loop has run its full 40 steps by now, longer than
    // either cooldown lasts.
    if (c.first_grip == 0) {
      EXPECT_FALSE(hero.attached());
    } else {
      EXPECT_NEAR(steps, c.first_grip, 1);
    }
  }
}

TEST(PlayerGum, ACeilingTrackIsNotGrippedWhileFallingFasterThan40) {
  struct Case {
    const char* name;
    Vec2 start;
    float vy;  // at the start of the step; gravity adds 12.3 before the grip test
    bool grips;
  };
  // At y 130.5 her head is half a unit under the ceiling. A start at 20 becomes 32.3 by the grip
  // test, within the limit of 40, while 35 becomes 47.3 and is refused; after that she only falls
  // farther away.
  const Case cases[] = {
      {"drifting_down_slowly", {400, 130.5f}, 20, true},
      {"falling_fast", {400, 130.5f}, 35, false},
      {"rising_into_it", {400, 150}, -200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City s;
    Player& hero = s.stand(c.start, {0, c.vy});
    for (int i = 0; i < 20 && !hero.attached(); ++i) s.step();
    ASSERT_EQ(hero.attached(), c.grips);
    if (c.grips) {
      EXPECT_EQ(hero.track->id, CEILING);
      EXPECT_NEAR(hero.position.y, 100.0f, 1e-3f);
      // On a track her body extends along the normal, so a point 12 along it lies below her
      // position here, where it would be above her feet when she stands.
      EXPECT_EQ(hero.body_point(12), (hero.position + Vec2{0, 12}));
    }
  }
}

TEST(PlayerGum, RidingFollowsSticksKeysAndTheTouchJoystick) {
  struct Case {
    const char* name;
    int track;
    std::function<void(City&)> input;
    int direction;  // of travel along the track: +1 toward its second point
  };
  // On a wall a sideways push either way climbs, and any downward control wins over it. The stick
  // cases place the threshold between 0.3 and 0.8. Up on the touch joystick gives no motion,
  // unlike up on a pad's stick.
  const Case cases[] = {
      {"wall_push_toward_it_climbs", WALL, [](City& s) { s.input.x = -1; }, 1},
      {"wall_push_away_climbs_too", WALL, [](City& s) { s.input.x = 1; }, 1},
      {"wall_key_s_descends", WALL, [](City& s) { s.key(eng::Key::S); }, -1},
      {"wall_key_down_descends", WALL, [](City& s) { s.key(eng::Key::DOWN); }, -1},
      {"wall_dpad_down_descends", WALL, [](City& s) { s.pad(eng::JoyButton::DPAD_DOWN); }, -1},
      {"wall_dpad_up_climbs", WALL, [](City& s) { s.pad(eng::JoyButton::DPAD_UP); }, 1},
      {"wall_stick_down_descends", WALL, [](City& s) { s.pad(0, eng::JoyAxis::LEFT_Y, 0.8f); }, -1},
      {"wall_stick_up_climbs", WALL, [](City& s) { s.pad(0, eng::JoyAxis::LEFT_Y, -0.8f); }, 1},
      {"wall_stick_barely_pushed", WALL, [](City& s) { s.pad(0, eng::JoyAxis::LEFT_Y, 0.3f); }, 0},
      {"wall_touch_joystick_down_descends", WALL, [](City& s) { s.input.joy_y = 0.8f; }, -1},
      {"wall_touch_joystick_up_is_no_descent", WALL, [](City& s) { s.input.joy_y = -0.8f; }, 0},
      {"wall_down_beats_a_sideways_push", WALL, [](City& s) {
         s.input.x = -1;
         s.key(eng::Key::S);
       }, -1},
      {"wall_nothing", WALL, [](City&) {}, 0},
      {"ceiling_right", CEILING, [](City& s) { s.input.x = 1; }, 1},
      {"ceiling_left", CEILING, [](City& s) { s.input.x = -1; }, -1},
      {"recovery_reverses_the_push", RECOVERY, [](City& s) { s.input.x = 1; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City s;
    Player& hero = s.gripping(c.track, 50);
    c.input(s);
    s.step(6);
    ASSERT_TRUE(hero.attached());
    EXPECT_NEAR(hero.track_s - 50.0f, c.direction * 6 * Player::TRACK_SPEED * STEP, 1e-3);
    if (c.direction != 0) {
      EXPECT_EQ(hero.track_move, static_cast<float>(c.direction));
    }
    // Distance ridden adds up without a sign, so a descent counts as much as a climb, and the
    // recovery track counts as ceiling.
    const double ridden = c.track == WALL ? hero.wall_distance : hero.ceiling_distance;
    EXPECT_NEAR(ridden, std::abs(c.direction) * 6 * Player::TRACK_SPEED * STEP, 1e-3);
  }
}

TEST(PlayerGum, TrackEndsLandHerHoldHerOrTurnCorners) {
  struct Case {
    const char* name;
    int track;
    float s;
    float axis;
    bool descend;
    bool attached;
    int on_track;
    float track_s;
    Vec2 position;
  };
  // Each start is 4 short of the end it heads for: 120 of 124 on the wall, 296 of 300 on the
  // ceiling, 100 of 104 on the corner wall. The -1 and 0 in the landing rows are not read.
  const Case cases[] = {
      {"wall_end_top_lands_on_the_block", WALL, 120, -1, false, false, -1, 0, {90, 100}},
      {"wall_start_floor_lands_on_the_ground", WALL, 4, 0, true, false, -1, 0, {140, GROUND}},
      {"ceiling_end_stop_holds_her", CEILING, 296, 1, false, true, CEILING, 300, {600, 100}},
      {"ceiling_start_stop_holds_her", CEILING, 4, -1, false, true, CEILING, 0, {300, 100}},
      {"past_the_end_onto_next", CORNER_WALL, 100, 1, false, true, CORNER_CEILING, 0, {1000, 120}},
      {"back_past_the_start_onto_previous", CORNER_CEILING, 4, -1, false, true, CORNER_WALL, 104, {1000, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City s;
    Player& hero = s.gripping(c.track, c.s);
    s.input.x = c.axis;
    if (c.descend) s.key(eng::Key::S);
    // Stops in the very step she lands or changes track. One step more would run down the cooldown
    // checked below, or carry her along the new track away from the corner.
    for (int i = 0; i < 10 && hero.attached() && hero.track->id == c.track; ++i) s.step();
    ASSERT_EQ(hero.attached(), c.attached);
    EXPECT_NEAR(hero.position.x, c.position.x, 1e-3f);
    EXPECT_NEAR(hero.position.y, c.position.y, 1e-3f);
    if (c.attached) {
      EXPECT_EQ(hero.track->id, c.on_track);
      EXPECT_NEAR(hero.track_s, c.track_s, 1e-3f);
      EXPECT_EQ(hero.corner_turns, c.on_track != c.track ? 1 : 0);
    } else {
      EXPECT_DOUBLE_EQ(hero.stick_cooldown, Player::LAND_COOLDOWN);
      EXPECT_EQ(hero.velocity, Vec2{});
      EXPECT_TRUE(s.box_free());
    }
  }
}

TEST(PlayerGum, GrippingCostsBreathEvenStandingStillAndDryGumLetsGo) {
  struct Case {
    std::optional<float> rate;
    double seconds;  // of breath 1
  };
  // Without a rate of its own the track costs 6 breath a second, so a breath of 1 lasts 10 steps;
  // at 12 it lasts 5. No control is set, so holding on alone uses it up.
  for (const Case c : {Case{{}, 1.0 / 6.0}, Case{12.0f, 1.0 / 12.0}}) {
    City s;
    // Set before gripping(), which gives her the track as it is at that moment.
    s.host.data.tracks[CEILING].breath_rate = c.rate;
    Player& hero = s.gripping(CEILING, 100);
    hero.breath = 1.0;
    int steps = 0;
    while (hero.attached() && steps < 60) {
      s.step();
      ++steps;
    }
    EXPECT_NEAR(steps * STEP, c.seconds, 1.5 * STEP);
    EXPECT_EQ(s.host.log.toasts, std::vector<std::string>{"gum_dry"});
    EXPECT_DOUBLE_EQ(hero.breath, 0.0);
  }
}

TEST(PlayerGum, SaltOnTheTrackLetsGoAndCounts) {
  City s;
  Player& hero = s.gripping(CEILING, 100);
  // She starts at x 400 and the salt covers x 405 to 425 around the track's line, so she has to
  // ride 5 before it makes her let go.
  s.host.salted.push_back({405, 90, 20, 20});
  s.input.x = 1;
  for (int i = 0; i < 10 && hero.attached(); ++i) s.step();
  EXPECT_FALSE(hero.attached());
  EXPECT_GE(hero.position.x, 405.0f);
  EXPECT_EQ(s.host.salt_dries, 1);
  EXPECT_EQ(s.host.log.toasts, std::vector<std::string>{"city_salted"});
}

TEST(PlayerGum, JumpingOrBlowingLetsGoOfTheTrack) {
  struct Case {
    const char* name;
    int track;
    float s;
    float axis;
    bool bubble;
    Vec2 velocity;
    float facing;
    const char* sound;
  };
  // The wall kick follows the normal, to the right at 150. Off the ceiling the run input sets the
  // sideways speed, -1 * 135, with 40 downward.
  const Case cases[] = {
      {"jump_off_a_wall_kicks_away_and_up", WALL, 60, 0, false, {150, -230}, 1, "jump"},
      {"jump_off_a_ceiling_drops_with_the_run_input", CEILING, 100, -1, false, {-135, 40}, -1, "jump"},
      {"bubble_press_lets_go_still", WALL, 60, 0, true, {0, 0}, 1, "pop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City s;
    Player& hero = s.gripping(c.track, c.s);
    s.input.x = c.axis;
    if (c.bubble) {
      s.input.press_bubble();
    } else {
      s.input.press_jump();
    }
    s.step();
    EXPECT_FALSE(hero.attached());
    // Exact equality holds because the step in which she lets go adds no gravity to the release
    // velocity.
    EXPECT_EQ(hero.velocity, c.velocity);
    EXPECT_EQ(hero.facing, c.facing);
    EXPECT_DOUBLE_EQ(hero.stick_cooldown, Player::DETACH_COOLDOWN);
    EXPECT_EQ(s.host.log.count(c.sound), 1);
    EXPECT_EQ(hero.sprite->rotation, 0.0f);
    // Her place on the track would not be free for an upright box: at x 120 it would reach 7.5
    // into the block, and at y 100 it would stand inside the ceiling. Letting go has to move her
    // clear.
    EXPECT_TRUE(s.box_free());
    EXPECT_DOUBLE_EQ(hero.action_flash, c.bubble ? 0.24 : 0.0);
  }
}

TEST(PlayerGum, LandingTakesTheNearestFreeSpotOrHerLastFreePosition) {
  struct Case {
    const char* name;
    Vec2 point;
    std::optional<Vec2> expected;  // none: where she stood before
  };
  // The point (90, 110) is 10 under the block's top, so the nearest room is straight up at y 100.
  // The point (1500, 100) is 200 from the mass's nearest faces, beyond the reach of the search.
  const Case cases[] = {
      {"free_point", {400, GROUND}, Vec2{400, GROUND}},
      {"a_little_inside_the_block", {90, 110}, Vec2{90, 100}},
      {"deep_inside_a_mass", {1500, 100}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City s;
    Player& hero = s.stand({250, GROUND});
    // Gives her a free position to fall back on, which the last case expects to return to.
    s.step(3);
    const Vec2 before = hero.position;
    hero.land(c.point);
    const Vec2 expected = c.expected.value_or(before);
    EXPECT_NEAR(hero.position.x, expected.x, 1e-3f);
    EXPECT_NEAR(hero.position.y, expected.y, 1e-3f);
    EXPECT_TRUE(s.box_free());
  }
}

TEST(PlayerGum, TheTrailIsLaidAtLeast3ApartAndAgesOutAfter8Seconds) {
  City s;
  Player& hero = s.gripping(CEILING, 10);
  s.input.x = 1;
  for (int i = 0; i < 60; ++i) {
    // The trail is timed by the host's world clock, which stepping the tree does not advance here,
    // so the test moves it by hand.
    s.host.world_clock += STEP;
    s.step();
  }
  // Makes sure there are enough dots for the spacing loop below to prove something.
  ASSERT_GT(hero.trail.size(), 20u);
  for (size_t i = 1; i < hero.trail.size(); ++i) {
    EXPECT_GT(hero.trail[i].p.distance_to(hero.trail[i - 1].p), 3.0f);
  }
  // Nine seconds puts every dot laid so far past the 8 second life. The next step may still lay a
  // new one, hence at most 1 left at the end and not 0.
  s.host.world_clock += 9.0;
  s.step();
  for (const TrailDot& d : hero.trail) EXPECT_LE(s.host.world_clock - d.t, Player::TRAIL_LIFE);
  EXPECT_LE(hero.trail.size(), 1u);
}

}  // namespace
}  // namespace noralune::player_test

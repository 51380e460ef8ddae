// A ball's slide against the trace: when cells are painted, the arrival values by slide length, the hit on
// both balls, the cap of 100 cells, the path, occupancy, and when the ball's target registration changes.
#include "board_fixture.h"
#include "game/common/extensions.h"

#include <gtest/gtest.h>

using namespace BoardTest;
using Ostrin::Glidepot::Gameplay::PlayerTarget;

namespace
{
// Slides balls through small levels and compares the time stamps in the trace with multiples of
// this cell time. The "move" record marks time 0 of a slide: cell k is painted at k * D, the
// arrival effects come one cell time before the end, and the ball takes over its last cell at n *
// D. A slide of 3 cells thus paints at 0.1, 0.2 and 0.3, sounds its arrival at 0.2 and completes
// at 0.3. The helpers below pick these times out of Events, which grows until a test clears it.
constexpr double D = 0.1; // the ball template keeps the default time per cell

struct PlayerMoveTest : BoardFixture
{
    // The time of the latest "move" of the ball: the slide's time 0.
    double MoveTime(int ball) const
    {
        // Stays at -1 if the ball never moved, which is why callers check for t0 >= 0 before they
        // calculate with it.
        double t = -1.0;
        for (const auto& e : Of("move"))
            if (e.Int("ball") == ball)
                t = e.T;
        return t;
    }
    // Animator records of one ball: "trigger Move", "reset Move", "float HitPower", "bool Ready".
    std::vector<std::pair<double, std::string>> Anim(int ball, double since = 0.0) const
    {
        // Flattens the records to pairs of time and "kind name". The name of a parameter is kept
        // but not its value, so the value of HitPower has to be read from the animator itself.
        std::vector<std::pair<double, std::string>> out;
        for (const auto& e : Since(since))
            if (e.Ev() == "anim" && e.Int("ball") == ball)
                for (const char* kind : {"trigger", "reset", "float", "bool"})
                    if (e.R.contains(kind))
                        out.emplace_back(e.T, std::string(kind) + " " + e.R.at(kind).get<std::string>());
        return out;
    }
    // Gives the first match, or -1 if there is none. Tests use the -1 to show that a trigger was
    // not set; where a time is expected it fails the comparison, as no slide starts before time 0.
    static double At(const std::vector<std::pair<double, std::string>>& records, const std::string& what)
    {
        for (const auto& [t, name] : records)
            if (name == what)
                return t;
        return -1.0;
    }
};

// A row to the right of the ball; the target above the ball, which no slide to the right reaches, keeps the
// level from being won.
std::string Corridor(int cells)
{
    // Corridor(3) gives the rows "A" and "1...": the ball at (0, 0), free cells at x = 1 to 3 and
    // the target at (0, 1). Without that target the level would be won as soon as the slide
    // starts.
    return LevelText({"A", "1" + std::string(static_cast<std::size_t>(cells), '.')});
}

// First sound with this id. The -1 for a missing sound lies outside the volumes the tests expect,
// so absence fails the comparison.
double VolumeOfSound(const std::vector<TraceEvent>& sounds, int id)
{
    for (const auto& e : sounds)
        if (e.Int("id") == id)
            return e.Num("volume");
    return -1.0;
}
} // namespace

TEST_F(PlayerMoveTest, PaintsArrivalAndCompletionFollowTheSlideLength)
{
    struct Case
    {
        int Cells;
        double Volume, HitPower;
    };
    // Both values grow in a straight line with the length n and stop growing at 6 cells: volume
    // 0.15 + 0.11 * (n - 1) and power 0.2 + 0.16 * (n - 1). For n = 3 that is 0.37 and 0.52; for n
    // = 6 it is 0.7 and 1.0, and 8 cells give the same.
    const Case cases[] = {{1, 0.15, 0.2},  {2, 0.26, 0.36}, {3, 0.37, 0.52}, {4, 0.48, 0.68},
                          {5, 0.59, 0.84}, {6, 0.7, 1.0},   {8, 0.7, 1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("slide of " + std::to_string(c.Cells) + " cells");
        Events.clear();
        Play({Corridor(c.Cells)});
        // The extra 0.2 s lets the completion and anything wrongly following it reach the trace.
        Slide(0, EDirection::Right, D * c.Cells + 0.2);
        const double t0 = MoveTime(0);
        ASSERT_GE(t0, 0.0);
        ASSERT_EQ(Of("move").size(), 1u);
        EXPECT_EQ(Of("move")[0].Int("n"), c.Cells);

        const auto paints = Of("paint");
        ASSERT_EQ(paints.size(), static_cast<std::size_t>(c.Cells));
        // The start cell is not painted again, so the first paint is the cell at x = 1, a full
        // cell time after the start.
        for (int k = 1; k <= c.Cells; ++k)
        {
            const auto& p = paints[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(p.Int("x"), k);
            EXPECT_NEAR(p.T - t0, D * k, TimeTolerance) << "paint " << k;
        }

        // The arrival effects lead the completion by one cell: 0.2 s into a slide of 3 cells, and
        // right at the start for a slide of one.
        const double arrival = t0 + D * (c.Cells - 1);
        const auto sounds = Of("sound");
        // A slide plays more than one sound, so the arrival is looked up by its id and not by its
        // position.
        const auto arrivalSound =
            std::find_if(sounds.begin(), sounds.end(), [](const TraceEvent& e) { return e.Int("id") == 2; });
        ASSERT_NE(arrivalSound, sounds.end());
        EXPECT_NEAR(arrivalSound->T, arrival, TimeTolerance);
        EXPECT_NEAR(arrivalSound->Num("volume"), c.Volume, 1e-3);
        const auto anim = Anim(0, t0);
        EXPECT_NEAR(At(anim, "trigger Move"), t0, TimeTolerance);
        EXPECT_NEAR(At(anim, "reset Move"), arrival, TimeTolerance);
        EXPECT_NEAR(At(anim, "trigger Hit"), arrival, TimeTolerance);
        EXPECT_NEAR(At(anim, "float HitPower"), arrival, TimeTolerance);
        EXPECT_NEAR(Ball(0).BallAnimator()->GetFloat("HitPower"), c.HitPower, 1e-5);

        const auto arrive = Of("arrive");
        ASSERT_EQ(arrive.size(), 1u);
        EXPECT_NEAR(arrive[0].T - t0, D * c.Cells, TimeTolerance);
        EXPECT_TRUE(Ball(0).Loc.Compare(Location(c.Cells, 0)));
        const auto stops = Of("sound-stop");
        // The sound with id 5 is stopped at the completion, not with the earlier arrival effects.
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].Int("id"), 5);
        EXPECT_NEAR(stops[0].T, arrive[0].T, TimeTolerance);
        EXPECT_EQ(At(anim, "trigger HitOther"), -1.0) << "no ball was run into";
    }
}

TEST_F(PlayerMoveTest, ASlideIntoABallHitsBothAndTimesTheBlockedCell)
{
    // Balls are listed top row first: ball 0 (colour 2) first settles on its target at (3, 0); ball 1
    // then crosses two cells and stops in front of it. The colour-1 target keeps the level from being won.
    Play({LevelText({"A  2", "1..B"})});
    // Ball 0 drops from (3, 1) to (3, 0) and registers. The level goes on because target A at (0,
    // 1) is still empty.
    Slide(0, EDirection::Back);
    ASSERT_TRUE(Ball(0).IsDone());
    const auto heldTarget = Ball(0).CurrentTarget();
    Events.clear();

    Slide(1, EDirection::Right);
    const double t0 = MoveTime(1);
    ASSERT_GE(t0, 0.0);
    // The cell of the ball ahead counts in n: two free cells and the blocked one make 3. Sound,
    // arrival and total time follow that 3, not the two cells really crossed.
    EXPECT_EQ(Of("move")[0].Int("n"), 3);
    const auto paints = Of("paint");
    // The blocked cell takes its share of the time but is not painted.
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_NEAR(paints[0].T - t0, 0.1, TimeTolerance);
    EXPECT_NEAR(paints[1].T - t0, 0.2, TimeTolerance);

    // The hit falls at 0.1 * (3 - 1) = 0.2 s, together with the arrival effects and while the
    // slide still has one cell time to run.
    const auto hits = Of("hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Int("ball"), 0);
    EXPECT_EQ(hits[0].Int("by"), 1);
    EXPECT_NEAR(hits[0].T - t0, 0.2, TimeTolerance);
    EXPECT_NEAR(At(Anim(1, t0), "trigger HitOther") - t0, 0.2, TimeTolerance);
    EXPECT_NEAR(At(Anim(1, t0), "trigger Hit") - t0, 0.2, TimeTolerance) << "arrival with the hit";
    EXPECT_NEAR(At(Anim(0, t0), "trigger HitBy") - t0, 0.2, TimeTolerance);
    // The two sides get different triggers: the moving ball HitOther, the ball it ran into HitBy.
    EXPECT_EQ(At(Anim(0, t0), "trigger HitOther"), -1.0);
    EXPECT_NEAR(VolumeOfSound(Of("sound"), 2), 0.37, 1e-3) << "arrival of n = 3";

    const auto arrive = Of("arrive");
    ASSERT_EQ(arrive.size(), 1u);
    EXPECT_NEAR(arrive[0].T - t0, 0.3, TimeTolerance);
    // The completion waits for the full 0.3 s, yet the ball ends at x = 2, one cell short of what
    // n alone would suggest.
    EXPECT_EQ(arrive[0].Int("x"), 2);
    EXPECT_NEAR(Ball(1).GetTransform().Position().x, 2.0f, 1e-5f) << "centred on its last free cell";

    // The ball that was run into turns away from the hitter and keeps its cell and registration.
    const glm::vec3 facing = Ball(0).GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-4f);
    EXPECT_TRUE(Ball(0).Loc.Compare(Location(3, 0)));
    EXPECT_EQ(FieldAt(3, 0)->CurrentPlayer.Get(), &Ball(0));
    // The hit must not count as a move of ball 0. If it released the target, a ball already home
    // would be lost for the win without having left its cell.
    EXPECT_TRUE(Ball(0).IsDone());
    EXPECT_EQ(Ball(0).CurrentTarget(), heldTarget);
    EXPECT_EQ(heldTarget->CurrentPlayer.Get(), &Ball(0));
}

TEST_F(PlayerMoveTest, ABallThatCannotLeaveItsCellOnlyTurnsAndSoundsRefused)
{
    struct Case
    {
        const char* Why;
        std::vector<std::string> Rows;
        EDirection Dir;
    };
    const Case cases[] = {
        {"a missing cell", {"1."}, EDirection::Left},
        {"a neighbouring ball", {"12."}, EDirection::Right},
        {"a missing cell ahead", {"1", "."}, EDirection::Forward},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Why);
        // The level is loaded anew for each case, so the ball reference below is valid for this
        // round only.
        Play({LevelText(c.Rows)});
        Step();
        Player& ball = Ball(0);
        // A copy, so that the later comparison is with the old cell and not with the ball's own
        // current location.
        const Location before = ball.Loc.Clone();
        int found = 0;
        ball.TargetFound.Add([&] { ++found; });
        std::vector<bool> ends;
        Events.clear();
        // Called directly and not through a key, because the test needs its own callback to see
        // when and how often the end is reported.
        ball.Move(c.Dir, [&](bool moved) { ends.push_back(moved); });
        EXPECT_EQ(ends, std::vector<bool>{false}) << "called at once, inside Move";
        RunFor(0.5);
        EXPECT_EQ(ends, std::vector<bool>{false});
        // The whole trace of a refused move: no "move", no paint, no arrival and no animator
        // record.
        EXPECT_EQ(Names(Events), (std::vector<std::string>{"refused", "sound"}));
        EXPECT_EQ(Of("sound")[0].Int("id"), 4);
        EXPECT_EQ(Of("refused")[0].R.at("dir"), DirectionName(c.Dir));
        // A refused move must not raise TargetFound. These levels have no targets, so a win test
        // here would end them although nothing has moved.
        EXPECT_EQ(found, 0);
        EXPECT_TRUE(ball.Loc.Compare(before));
        EXPECT_EQ(FieldAt(before.X, before.Y)->CurrentPlayer.Get(), &ball);
        const glm::vec3 facing = ball.GetTransform().Forward();
        const glm::vec3 wanted = ::Extensions::Value(c.Dir);
        EXPECT_NEAR(glm::distance(facing, wanted), 0.0f, 1e-4f) << "turned to the direction";
    }
}

TEST_F(PlayerMoveTest, AStraightRunStopsAfterOneHundredCells)
{
    // 150 free cells leave 50 beyond the cap, so the stop at x = 100 cannot come from the end of
    // the row.
    Play({Corridor(150)});
    // 100 cells take 100 * 0.1 = 10 s; the other half second shows that the ball does not go on.
    Slide(0, EDirection::Right, 10.5);
    ASSERT_EQ(Of("move").size(), 1u);
    EXPECT_EQ(Of("move")[0].Int("n"), 100);
    EXPECT_EQ(Of("paint").size(), 100u);
    ASSERT_EQ(Of("arrive").size(), 1u);
    EXPECT_EQ(Of("arrive")[0].Int("x"), 100);
    EXPECT_NEAR(Of("arrive")[0].T - MoveTime(0), 10.0, TimeTolerance);
    EXPECT_EQ(FieldAt(100, 0)->CurrentPlayer.Get(), &Ball(0));
    EXPECT_NEAR(VolumeOfSound(Of("sound"), 2), 0.7, 1e-3);
}

// A slide onto a free target of the ball's colour raises TargetFound after its end has been
// reported. The other slides here raise it inside Move, before any time passes. Either way the
// listener finds the registration already updated.
TEST_F(PlayerMoveTest, RegistrationChangesAtTheStartOrAfterTheCompletion)
{
    // Ball 0 (colour 1) at (0, 0); its target A at (1, 0); a colour-2 target B at (1, 1) keeps the level
    // from being won while ball 0 sits on A.
    Play({LevelText({".B", "1A"})});
    Player& ball = Ball(0);
    const std::shared_ptr<PlayerTarget> a = FieldAt(1, 0)->PlayerTarget;
    ASSERT_NE(a, nullptr);

    // Both callbacks write into this one list, so it shows their order relative to each other.
    std::vector<std::string> order;
    // True just while Move itself runs, which separates a TargetFound raised at the start from one
    // raised frames later.
    bool inMove = false;
    ball.TargetFound.Add(
        [&]
        {
            order.push_back(inMove ? "TargetFound in Move" : "TargetFound");
            // A release happens while the ball still stands on its start cell.
            if (inMove)
            {
                EXPECT_EQ(ball.OccupiedField.Get(), FieldAt(ball.Loc.X, ball.Loc.Y));
            }
        });

    struct Case
    {
        const char* What;
        EDirection Dir;
        std::vector<std::string> Order;
        bool DoneAfter;
    };
    // The steps build on each other, each starting where the last one ended: (1, 0), (0, 0), (1,
    // 0), (1, 1), (0, 1). They cannot be reordered or run alone.
    const Case steps[] = {
        {"onto its free target", EDirection::Right, {"moveEnd true", "TargetFound"}, true},
        {"from its target to a plain cell", EDirection::Left, {"TargetFound in Move", "moveEnd true"}, false},
        {"back onto its target", EDirection::Right, {"moveEnd true", "TargetFound"}, true},
        {"onto a target of another colour",
         EDirection::Forward,
         {"TargetFound in Move", "moveEnd true"},
         false},
        {"unregistered, to a plain cell", EDirection::Left, {"TargetFound in Move", "moveEnd true"}, false},
    };
    for (const Case& s : steps)
    {
        SCOPED_TRACE(s.What);
        order.clear();
        // Read before Move, because a release changes the answer within that call.
        const bool wasDone = ball.IsDone();
        inMove = true;
        ball.Move(s.Dir, [&](bool moved) { order.push_back(moved ? "moveEnd true" : "moveEnd false"); });
        inMove = false;
        // Checked before the clock advances: when Move returns, the ball and the target must
        // already have let go of each other.
        if (wasDone && !s.DoneAfter)
        {
            EXPECT_FALSE(ball.IsDone()) << "released at the start";
            EXPECT_EQ(ball.CurrentTarget(), nullptr);
            EXPECT_EQ(a->CurrentPlayer.Get(), nullptr);
        }
        RunFor(0.5);
        EXPECT_EQ(order, s.Order);
        EXPECT_EQ(ball.IsDone(), s.DoneAfter);
        EXPECT_EQ(ball.CurrentTarget(), s.DoneAfter ? a : nullptr);
        EXPECT_EQ(a->CurrentPlayer.Get(), s.DoneAfter ? &ball : nullptr);
    }
    EXPECT_EQ(FieldAt(1, 1)->PlayerTarget->CurrentPlayer.Get(), nullptr) << "B never took the ball";
}

// The ball leaves a target and lands on another, so a release and a registration fall into one
// slide. If the left target kept its old ball, ball 1 could not register there.
TEST_F(PlayerMoveTest, ABallSlidingOnToASecondTargetOfItsColourFreesTheFirst)
{
    // Two colour-1 targets in line on the bottom row. Ball 0 stops on the left one, then slides on to the
    // right one; ball 1 then stops on the left one, which must take it, and the level is won.
    Play({LevelText({"11.", "A.A"})});
    const std::shared_ptr<PlayerTarget> left = FieldAt(0, 0)->PlayerTarget;
    const std::shared_ptr<PlayerTarget> right = FieldAt(2, 0)->PlayerTarget;
    Slide(0, EDirection::Back);
    ASSERT_EQ(left->CurrentPlayer.Get(), &Ball(0));
    int found = 0;
    // Added after the first slide, so its landing is not counted.
    Ball(0).TargetFound.Add([&] { ++found; });
    Slide(0, EDirection::Right);
    EXPECT_EQ(left->CurrentPlayer.Get(), nullptr);
    EXPECT_EQ(right->CurrentPlayer.Get(), &Ball(0));
    EXPECT_EQ(Ball(0).CurrentTarget(), right);
    EXPECT_EQ(found, 1) << "once, at the completion on the second target";

    // From (1, 1) ball 1 needs two slides, left to (0, 1) and then back to (0, 0). The second
    // fills the last open target, and its win test ends the level.
    Slide(1, EDirection::Left);
    Slide(1, EDirection::Back);
    EXPECT_EQ(left->CurrentPlayer.Get(), &Ball(1));
    EXPECT_TRUE(PlayerController::Instance()->IsGameEnded);
}

TEST_F(PlayerMoveTest, TheTraceNamesEveryRegistrationAndRelease)
{
    // The untouched target B keeps the level open; otherwise the first landing would win it and
    // the second slide would not start.
    Play({LevelText({".B", "1A"})});
    Slide(0, EDirection::Right);
    Slide(0, EDirection::Left);
    const auto targets = Of("target");
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_TRUE(targets[0].R.at("on").get<bool>());
    EXPECT_FALSE(targets[1].R.at("on").get<bool>());
    for (const auto& t : targets)
    {
        // Both records name the cell of the target, also the release, although the ball is then on
        // its way to (0, 0).
        EXPECT_EQ(t.Int("x"), 1);
        EXPECT_EQ(t.Int("y"), 0);
    }
    // Registration comes after the arrival; the release at the start of the next slide.
    const auto arrive = Of("arrive");
    const auto moves = Of("move");
    EXPECT_NEAR(targets[0].T, arrive[0].T, TimeTolerance);
    // The second move is the one that leaves the target, hence index 1.
    EXPECT_NEAR(targets[1].T, moves[1].T, TimeTolerance);
}

TEST_F(PlayerMoveTest, TheBallFollowsItsCurvesAndNeverLeavesItsPath)
{
    using Engine::AnimationCurve;
    struct Case
    {
        const char* What;
        int Cells;
        AnimationCurve Start, End;
        bool Straight; // identity curves: the ball moves in step with the slide's progress
    };
    const AnimationCurve identity = AnimationCurve::Linear(0, 0, 1, 1);
    // Far outside 0 ... 1 in the middle; clamped, it never carries the ball past its part.
    const AnimationCurve wild({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.8f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // The counterpart for the last part of the slide: it dips below 0, which unclamped would pull
    // the ball back out of that part.
    const AnimationCurve low({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, -0.8f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    const Case cases[] = {
        {"one cell, straight", 1, identity, identity, true},
        {"three cells, straight", 3, identity, identity, true},
        {"three cells, overshooting curves", 3, wild, low, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        Play({Corridor(c.Cells)});
        Player& ball = Ball(0);
        ball.SetMoveCurves(c.Start, c.End);
        const float n = static_cast<float>(c.Cells);
        std::vector<std::pair<double, float>> samples;
        // Takes a sample at each position update, so that a short excursion in the middle of the
        // slide is seen too.
        ball.PositionUpdated.Add([&] { samples.emplace_back(Now(), ball.GetTransform().Position().x); });
        Slide(0, EDirection::Right, D * c.Cells + 0.1);
        ASSERT_FALSE(samples.empty());
        const double t0 = MoveTime(0);
        // Turns the time stamps into time since the start of the slide.
        for (auto& sample : samples)
            sample.first -= t0;
        // The first and last half cell are parts of their own, as shares of the whole slide. For n
        // = 3, a is 1/6, and the parts cover x = 0 to 0.5, 0.5 to 2.5 and 2.5 to 3. For n = 1, a
        // is 0.5 and no middle part is left.
        const float a = 0.5f / n;
        for (const auto& [elapsed, x] : samples)
        {
            // Limited to 1, since the last frame can lie slightly past the end of the slide.
            const float p = std::min(1.0f, static_cast<float>(elapsed / (D * c.Cells)));
            if (c.Straight)
            {
                // With identity curves position and progress are proportional: halfway through 3
                // cells the ball is at x = 1.5.
                EXPECT_NEAR(x, n * p, 1e-4f) << "at " << elapsed;
            }
            // Each part stays within its own stretch of the segment.
            const float from = p < a ? 0.0f : p > 1.0f - a ? n * (1.0f - a) : n * a;
            const float to = p < a ? n * a : p > 1.0f - a ? n : n * (1.0f - a);
            EXPECT_GE(x, from - 1e-4f) << "at " << elapsed;
            EXPECT_LE(x, to + 1e-4f) << "at " << elapsed;
        }
        // Whatever the curves do in between, the ball has to finish on the centre of its last
        // cell, as both end at 1.
        EXPECT_NEAR(samples.back().second, n, 1e-5f);
        EXPECT_TRUE(ball.Loc.Compare(Location(c.Cells, 0)));
    }
}

// A cell keeps two records that change at different times: CurrentPlayer, the ball standing there,
// moves once at the completion, while CurrentColor follows the ball cell by cell. The test steps
// frame by frame to see both during the slide.
TEST_F(PlayerMoveTest, OccupancyMovesAtCompletionAndCellsArePaintedAsTheBallPasses)
{
    Play({Corridor(3)});
    Player& ball = Ball(0);
    EXPECT_EQ(FieldAt(0, 0)->CurrentColor.Get(), &ball) << "the start cell takes the colour at set-up";
    Match().SetCurrentPlayer(&ball);
    Key(Engine::Key::D);
    const double t0 = MoveTime(0);
    ASSERT_GE(t0, 0.0);
    while (Of("arrive").empty())
    {
        const double elapsed = Now() - t0;
        if (!Of("arrive").empty())
            break;
        // Until the completion the ball still counts as standing on its start cell, and the cells
        // it passes stay unoccupied.
        EXPECT_EQ(FieldAt(0, 0)->CurrentPlayer.Get(), &ball)
            << "the start cell holds the ball at " << elapsed;
        for (int k = 1; k <= 3; ++k)
        {
            EXPECT_EQ(FieldAt(k, 0)->CurrentPlayer.Get(), nullptr);
            // At 0.2 s this holds for cells 1 and 2 but not for 3. The tolerance keeps a frame
            // that falls right on a paint time from being read as too early.
            const bool painted = elapsed + TimeTolerance >= D * k;
            EXPECT_EQ(FieldAt(k, 0)->CurrentColor.Get() == &ball, painted)
                << "cell " << k << " at " << elapsed;
        }
        // Ends the loop if the slide never completes; three cells need just 0.3 s.
        ASSERT_LT(elapsed, 1.0);
        Step();
    }
    // At the completion the old cell, the new cell and the ball's own OccupiedField change
    // together and have to agree.
    EXPECT_EQ(FieldAt(0, 0)->CurrentPlayer.Get(), nullptr);
    EXPECT_EQ(FieldAt(3, 0)->CurrentPlayer.Get(), &ball);
    EXPECT_EQ(ball.OccupiedField.Get(), FieldAt(3, 0));
    EXPECT_EQ(FieldAt(0, 0)->CurrentColor.Get(), &ball) << "the record stays";
}

TEST_F(PlayerMoveTest, OnlyUnregisteredBallsCelebrate)
{
    Play({LevelText({".B", "1A"})});
    Slide(0, EDirection::Right);
    ASSERT_TRUE(Ball(0).IsDone());
    Events.clear();
    // Called directly, without ending the level, so the choice the ball makes by itself is tested.
    Ball(0).SetWin(true);
    EXPECT_TRUE(Of("anim").empty()) << "a registered ball sets no trigger";
    // Leaving the target releases the registration, and the same call then does set a trigger.
    Slide(0, EDirection::Left);
    ASSERT_FALSE(Ball(0).IsDone());
    Events.clear();
    Ball(0).SetWin(true);
    Ball(0).SetWin(false);
    // No frame runs between the two calls and this line, so both records carry the current time
    // exactly and no tolerance is needed.
    EXPECT_EQ(Anim(0),
              (std::vector<std::pair<double, std::string>>{{Now(), "trigger Win"}, {Now(), "trigger Lose"}}));
}

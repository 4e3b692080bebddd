// Tab stops: the paragraph's own stops, the document's defaults behind them, and where tabs end.
#include "LayoutFixture.h"

#include "textengine/paragraph/FTTabStop.h"

class FTTabStopTest : public LayoutFixture {
protected:
    static std::vector<double> positions(const std::vector<std::shared_ptr<FTTabStop>>& stops, size_t count) {
        std::vector<double> out;
        for (size_t i = 0; i < stops.size() && i < count; ++i)
            out.push_back(stops[i]->getTabStop());
        return out;
    }
};

TEST_F(FTTabStopTest, DefaultStopsStandAtWholeMultiplesOfTheInterval) {
    doc().setPageWidth(8.5);
    doc().addDefaultTabStops(1, 0.1);
    const auto& stops = doc().getDefaultTabStops();
    ASSERT_EQ(stops.size(), 90u);
    for (size_t k = 1; k <= stops.size(); ++k) {
        EXPECT_EQ(stops[k - 1]->getTabStop(), k * 0.1) << "stop " << k;
        EXPECT_TRUE(stops[k - 1]->isDefault());
        EXPECT_EQ(stops[k - 1]->getTabType(), 1);
    }
    doc().addDefaultTabStops(1, 0.5);
    EXPECT_EQ(doc().getDefaultTabStops().size(), 22u);
    doc().addDefaultTabStops(1, 0);
    EXPECT_TRUE(doc().getDefaultTabStops().empty());
}

TEST_F(FTTabStopTest, OwnStopThenDefaultsBeyondIt) {
    auto p = paragraph({run("x")});
    p->addTabStop(1, 1.25);
    EXPECT_EQ(positions(p->getTabStops(), 4), (std::vector<double>{1.25, 1.5, 2.0, 2.5}));
    struct Case {
        double startsAt;
        double stop;
        double width;
    };
    for (const Case& c : std::vector<Case>{{30, 1.25, 60}, {100, 1.5, 8}, {90, 1.5, 18}, {0, 1.25, 90}}) {
        SCOPED_TRACE("tab starting at " + std::to_string(c.startsAt));
        EXPECT_DOUBLE_EQ(p->findTabStop(c.startsAt), c.stop);
        auto t = tab();
        t->setTabPosition(c.stop);
        EXPECT_DOUBLE_EQ(t->getWidth(1, c.startsAt), c.width);
    }
}

TEST_F(FTTabStopTest, WithoutStopsATabReachesTheTextWidth) {
    auto p = paragraph({run("x")});
    // Without own stops: the next multiple of the interval strictly beyond the start.
    EXPECT_DOUBLE_EQ(p->findTabStop(35.9), 0.5);
    EXPECT_DOUBLE_EQ(p->findTabStop(36), 1.0);
    // Beyond the last default stop (4.5-inch page: 14 stops up to 7 inches).
    EXPECT_DOUBLE_EQ(p->findTabStop(7 * 72), 2.5);

    doc().addDefaultTabStops(1, 0);
    auto bare = paragraph({run("x")});
    EXPECT_DOUBLE_EQ(bare->findTabStop(0), 2.5);
}

TEST_F(FTTabStopTest, AddingStopsKeepsPositionOrder) {
    auto p = paragraph({run("x")});
    p->addTabStop(1, 1.0);
    p->addTabStop(2, 2.0);
    p->addTabStop(3, 0.5);
    p->addTabStop(4, 2.0);
    p->addTabStop(5, 3.0);
    const auto& stops = p->tabStops;
    std::vector<std::pair<int, double>> got;
    for (const auto& s : stops)
        got.emplace_back(s->getTabType(), s->getTabStop());
    // A stop equal to one in the list follows it, so a list read back keeps its order.
    EXPECT_EQ(got, (std::vector<std::pair<int, double>>{{3, 0.5}, {1, 1.0}, {2, 2.0}, {4, 2.0}, {5, 3.0}}));
    // Defaults come back behind the last own stop only.
    EXPECT_EQ(positions(p->getTabStops(), 7), (std::vector<double>{0.5, 1.0, 2.0, 2.0, 3.0, 3.5, 4.0}));
    EXPECT_EQ(p->tabStops.size(), 5u) << "the defaults are laid out, never made the paragraph's own";
    p->addTabStop(1, 0.25);
    EXPECT_FALSE(p->tabStops.back()->isDefault());
}

TEST_F(FTTabStopTest, ClearingAnEmptyListChangesNothing) {
    auto p = paragraph({run("x")});
    p->composeLines(0);
    p->getTabStops();
    ASSERT_FALSE(p->addDefaultTabStops);
    p->tabStops.clear();
    p->clearTabStops();
    EXPECT_FALSE(p->isDirty());
    EXPECT_FALSE(p->addDefaultTabStops);

    p->addTabStop(1, 1.0);
    p->composeLines(0);
    p->clearTabStops();
    EXPECT_TRUE(p->isDirty());
    EXPECT_TRUE(p->tabStops.empty());
    EXPECT_TRUE(p->addDefaultTabStops);
}

TEST_F(FTTabStopTest, BreakingPlacesTabsFromEachLineStart) {
    // Two lines of 108 pixels; the second tab starts 36 pixels into its own line.
    auto t1 = tab();
    auto t2 = tab();
    auto p = paragraph({run("ab"), t1, run("cdefg hij"), t2, run("k")});
    p->setRightMargin(1.0);
    p->composeLines(0);
    ASSERT_EQ(texts(*p), (std::vector<std::string>{"ab\tcdefg ", "hij\tk"}));
    EXPECT_DOUBLE_EQ(t1->getTabPosition(), 0.5);
    EXPECT_DOUBLE_EQ(t2->getTabPosition(), 1.0);
    // The type of a stop never moves a tab.
    auto typed = paragraph({run("ab"), tab(), run("c")});
    typed->addTabStop(7, 1.0);
    typed->composeLines(0);
    EXPECT_DOUBLE_EQ(typed->getLine(0)->getWidth(1), 72 + 12);
    // Copies of stops keep the type.
    EXPECT_EQ(typed->tabStops.front()->cloneTabStop()->getTabType(), 7);
}

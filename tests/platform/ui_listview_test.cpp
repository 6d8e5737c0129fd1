/*
 * Scrolls a list of equally high rows and checks that a few row views are reused for all of them.
 * The fixture is the list's data source: the list asks it for a row, and it asks the list back for
 * a view, which is either a recycled one or a new one from the prefab's factory, and binds that
 * view to the row. The factory counts the views it makes and the buttons record clicks, so the
 * tests can see both reuse and which row was hit. ExpectConsistent() compares the views with the
 * scroll position.
 */
#include <cmath>
#include <vector>

#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectMask.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
constexpr float kRowHeight = 210;
constexpr float kViewHeight = 1000;

class RowCell : public ListViewCell {
public:
    // The row the data source last gave this view; it has to agree with dataIndex(), which the
    // list keeps.
    int bound = -1;
    int refreshes = 0;
    void RefreshCellView() override { ++refreshes; }
};

class UiListView : public UiFixture, public IListViewDataSource {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        RectTransform* viewport = MakeRect("list", canvas->transform(), {0, 0}, {600, kViewHeight});
        viewport->gameObject()->AddComponent<Image>()->color = Color::Clear();
        viewport->gameObject()->AddComponent<RectMask>();
        list = viewport->gameObject()->AddComponent<ListView>();
        row.factory = [this](Transform* parent) {
            GameObject* object = GameObject::CreateWith<RectTransform>("row", parent);
            object->AddComponent<Image>();
            RowCell* cell = object->AddComponent<RowCell>();
            // The row is read from the cell at the time of the click, because a recycled view
            // stands for different rows over its life.
            object->AddComponent<Button>()->onClick.AddListener([this, cell] { clicks.push_back(cell->bound); });
            ++created;
            return object;
        };
        // The factory and the data source have to be in place before the reload, which asks for
        // the first views.
        list->SetDataSource(this);
        list->ReloadData();
        Step();
    }

    int GetNumberOfCells(ListView&) override { return count; }
    float GetCellViewSize(ListView&, int) override { return kRowHeight; }
    ListViewCell* GetCellView(ListView& view, int dataIndex) override {
        // The cast relies on the factory above putting a RowCell on each row it makes. Binding is
        // repeated on each request, since a recycled view still carries its former row.
        auto* cell = static_cast<RowCell*>(view.GetCellView(row));
        cell->bound = dataIndex;
        return cell;
    }

    // Every row view in sight shows its own row, in place, and only rows in sight have views.
    void ExpectConsistent() {
        const float scroll = list->scrollPosition();
        // The first row in sight is the one the top edge cuts: at scroll 300 it is row 1, which
        // spans 210 to 420. A negative scroll, above the start of the list, counts as 0.
        const int first = static_cast<int>(std::floor(std::max(0.0f, scroll) / kRowHeight));
        const auto& visible = list->visibleCells();
        ASSERT_FALSE(visible.empty());
        EXPECT_EQ(visible.front()->dataIndex(), first);
        const float viewTop = CenterOf(list->viewport()).y + kViewHeight / 2;
        for (std::size_t i = 0; i < visible.size(); ++i) {
            const auto* cell = static_cast<const RowCell*>(visible[i]);
            EXPECT_EQ(cell->dataIndex(), first + static_cast<int>(i));
            EXPECT_EQ(cell->bound, cell->dataIndex());
            const Rect bounds = cell->rectTransform()->WorldBounds();
            // The top edge of row n lies n * 210 - scroll below the top of the view. At scroll
            // 300, row 1 comes to -90, so it starts 90 units above the view.
            EXPECT_NEAR(bounds.y + bounds.height, viewTop - (cell->dataIndex() * kRowHeight - scroll), 1e-2f);
            EXPECT_LT(cell->dataIndex() * kRowHeight, scroll + kViewHeight);
        }
        // At most 6 views are needed: ceil(1000 / 210) = 5, plus one for when rows are cut at both
        // ends. At scroll 200, for example, rows 0 to 5 are in sight.
        EXPECT_LE(created, static_cast<int>(std::ceil(kViewHeight / kRowHeight)) + 1);
    }

    ListView* list = nullptr;
    Prefab row;
    int count = 50;
    int created = 0;
    std::vector<int> clicks;
};
}  // namespace

TEST_F(UiListView, RowViewsAreReusedWhileScrolling) {
    EXPECT_EQ(list->visibleCells().size(), 5u);  // rows 0-4 meet the 1000-unit view
    EXPECT_EQ(created, 5);
    // 37 and 210 share no factor, and the range of 9500 takes more than 210 steps, so the top edge
    // meets a row at every whole-unit offset. No Step is needed, because the views are rearranged
    // within SetScrollPosition().
    for (float scroll = 0; scroll <= list->maxScrollPosition(); scroll += 37) {
        SCOPED_TRACE(scroll);
        list->SetScrollPosition(scroll);
        ExpectConsistent();
    }
    const int afterScrolling = created;
    list->SetScrollPosition(0);
    ExpectConsistent();
    EXPECT_EQ(created, afterScrolling);
    EXPECT_EQ(list->content()->childCount(), created);  // recycled views wait inactive under the content
}

TEST_F(UiListView, JumpPutsTheRowAtTheTopAsFarAsTheListGoes) {
    list->JumpToIndex(20);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 20 * kRowHeight);
    ExpectConsistent();
    // Row 49 starts at 10290, beyond the furthest scroll of 10500 - 1000 = 9500, so the jump stops
    // there and the row shows at the bottom of the view.
    list->JumpToIndex(49);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 50 * kRowHeight - kViewHeight);
    EXPECT_EQ(list->visibleCells().back()->dataIndex(), 49);
    ExpectConsistent();
    list->JumpToIndex(0);
    ExpectConsistent();
    EXPECT_LE(created, 6);

    count = 3;  // fewer rows than fit: nothing scrolls
    list->ReloadData();
    EXPECT_EQ(list->maxScrollPosition(), 0);
    EXPECT_EQ(list->visibleCells().size(), 3u);
    list->JumpToIndex(2);
    EXPECT_EQ(list->scrollPosition(), 0);
    list->RefreshVisibleCells();
    // A count of exactly 1 also shows that scrolling and reloading did not refresh these views on
    // their own.
    for (const ListViewCell* cell : list->visibleCells()) EXPECT_EQ(static_cast<const RowCell*>(cell)->refreshes, 1);
}

TEST_F(UiListView, FlingStopsAtTheEnd) {
    for (const ListView::Movement movement : {ListView::Movement::Elastic, ListView::Movement::Clamped}) {
        SCOPED_TRACE(static_cast<int>(movement));
        list->movement = movement;
        const float end = list->maxScrollPosition();
        list->SetScrollPosition(end - 400);
        const Vector2 center = CenterOf(list->viewport());
        // The events are only queued here; the frames in the loop below play them. The finger
        // moves up by 400, which raises the scroll position.
        input.Drag(Time::time(), center - Vector2(0, 300), center + Vector2(0, 100), 0.1f);  // a quick upward swipe
        float furthest = 0;
        bool movedAfterRelease = false;
        float atRelease = -1;
        for (int frame = 0; frame < 240; ++frame) {
            Step();
            furthest = std::max(furthest, list->scrollPosition());
            // The release has happened once no input is left and the list no longer reports a
            // drag.
            if (input.Empty() && !list->isDragging()) {
                // A value of -1 marks that no release has been seen yet; the real position is near
                // 9500 by then.
                if (atRelease < 0) atRelease = list->scrollPosition();
                movedAfterRelease |= list->scrollPosition() != atRelease;
            }
        }
        EXPECT_TRUE(movedAfterRelease);  // the fling carried on after the finger left
        EXPECT_FLOAT_EQ(list->scrollPosition(), end);
        EXPECT_EQ(list->velocity(), 0);
        if (movement == ListView::Movement::Clamped)
            EXPECT_LE(furthest, end);
        else
            EXPECT_GT(furthest, end);  // springs past the end and back
        ExpectConsistent();
    }
}

TEST_F(UiListView, DraggingOverARowScrollsInsteadOfClicking) {
    const RowCell* second = static_cast<const RowCell*>(list->visibleCells()[1]);
    const Vector2 onSecond = CenterOf(second->rectTransform());
    Tap(onSecond);
    EXPECT_EQ(clicks, std::vector<int>{1});

    // The row travels with the finger, so press and release both fall on the same button. Only the
    // list's taking over the drag keeps this from being a click.
    input.Drag(Time::time(), onSecond, onSecond + Vector2(0, 200), 0.2f);
    StepSeconds(0.4f);
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_GT(list->scrollPosition(), 150);
    const auto* button = second->GetComponent<Button>();
    // The drag must also end the button's press, or it would go on looking held down.
    EXPECT_FALSE(button->isPressed());
}

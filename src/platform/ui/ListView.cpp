/*
 * Scrolls a column of rows and keeps views only for those that meet the viewport. ReloadData
 * measures the rows into two sorted arrays, mOffsets and mEnds, which later placement and lookup
 * rest on, so it has to run once a data source is set and again when its rows change. Drags,
 * jumps, the wheel and the motion in LateUpdate end in Apply, which moves the content and lets
 * UpdateVisibleCells recycle and bind rows. The drag handlers move the list directly, while
 * LateUpdate measures their speed and uses it once the drag is over.
 */
#include "platform/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace tw {
namespace {
constexpr float kStopSpeed = 1.0f;      // units per second below which motion stops
constexpr float kSnapDistance = 0.01f;  // a spring this close to the end snaps onto it

// How far content dragged `overshoot` past an end is drawn: less and less the further it goes.
float RubberDelta(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // Nears viewSize as the overshoot grows: in a view of 500, an overshoot of 100 gives (1 - 1 /
    // 1.11) * 500, about 49.5.
    return (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays below 1 for a positive x, so a long frame cannot make the
    // spring blow up. From 10 toward 0, starting at rest with smoothTime 0.1 and dt 0.016, x is
    // 0.32, decay about 0.726 and the output about 9.59.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // never past the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}
}  // namespace

RectTransform* ListView::viewport() const { return dynamic_cast<RectTransform*>(transform()); }

// The content spans the viewport's width and hangs from its top edge, so a positive anchored y
// lifts it and brings later rows into view. Without a RectTransform mContent stays null and
// ReloadData returns at once.
void ListView::Awake() {
    if (!viewport()) {
        Log::Error("ListView on \"" + gameObject()->name + "\" needs a RectTransform.");
        return;
    }
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", transform());
    mContent = static_cast<RectTransform*>(content->transform());
    mContent->SetAnchors({0, 1}, {1, 1});
    mContent->SetPivot({0.5f, 1});
    mContent->SetSizeDelta({0, 0});
    mContent->SetAnchoredPosition({0, 0});
}

float ListView::viewHeight() const {
    const RectTransform* rt = viewport();
    return rt ? rt->rect().height : 0.0f;
}

float ListView::maxScrollPosition() const { return std::max(0.0f, mContentHeight - viewHeight()); }

float ListView::Clamp(float position) const { return Mathf::Clamp(position, 0.0f, maxScrollPosition()); }

// Takes the position unclamped, because an elastic drag or spring shows the content past an end;
// callers that need the limits clamp first.
void ListView::Apply(float position) {
    mScroll = position;
    if (mContent) mContent->SetAnchoredPosition({0, position});
    UpdateVisibleCells();
}

void ListView::SetScrollPosition(float position) {
    mVelocity = 0;
    Apply(Clamp(position));
}

void ListView::ReloadData(float normalizedPosition) {
    if (!mContent) return;
    // Recycled before the source is asked for rows, so that the same views can be used again at
    // once.
    for (ListViewCell* cell : mVisible) Recycle(cell);
    mVisible.clear();
    const int count = mDataSource ? std::max(0, mDataSource->GetNumberOfCells(*this)) : 0;
    mOffsets.resize(static_cast<std::size_t>(count));
    mEnds.resize(static_cast<std::size_t>(count));
    // With paddingTop 10, spacing 5 and heights 40 and 60, the offsets become 10 and 55 and the
    // ends 50 and 115. Negative heights count as zero, since they could break the sorted order
    // that the searches in UpdateVisibleCells need.
    float y = paddingTop;
    for (int i = 0; i < count; ++i) {
        const float size = std::max(0.0f, mDataSource->GetCellViewSize(*this, i));
        mOffsets[static_cast<std::size_t>(i)] = y;
        mEnds[static_cast<std::size_t>(i)] = y + size;
        y += size + (i + 1 < count ? spacing : 0.0f);
    }
    mContentHeight = y + paddingBottom;
    mContent->SetSizeDelta({0, mContentHeight});
    mVelocity = 0;
    Apply(Mathf::Clamp01(normalizedPosition) * maxScrollPosition());
}

void ListView::JumpToIndex(int dataIndex) {
    if (mOffsets.empty()) return;
    dataIndex = std::clamp(dataIndex, 0, numberOfCells() - 1);
    mVelocity = 0;
    Apply(Clamp(mOffsets[static_cast<std::size_t>(dataIndex)]));
}

void ListView::RefreshVisibleCells() {
    for (ListViewCell* cell : mVisible) cell->RefreshCellView();
}

ListViewCell* ListView::GetCellView(const Prefab& cellTemplate) {
    for (auto it = mRecycled.rbegin(); it != mRecycled.rend(); ++it) {
        ListViewCell* cell = it->Get();
        if (!cell || cell->mTemplate != &cellTemplate) continue;
        // A reverse iterator's base() points one element further on, so the iterator is advanced
        // first to erase the entry just found.
        mRecycled.erase(std::next(it).base());
        cell->gameObject()->SetActive(true);
        return cell;
    }
    GameObject* object = mCellSource ? mCellSource() : Instantiate(&cellTemplate, mContent);
    if (object && mCellSource) {  // shown under the list, as a new copy would be
        object->transform()->SetParent(mContent, false);
        object->SetActive(true);
    }
    ListViewCell* cell = object ? object->GetComponent<ListViewCell>() : nullptr;
    if (!cell) {
        Log::Error("ListView: the row template makes no ListViewCell.");
        if (object) Destroy(object);
        return nullptr;
    }
    // Reuse compares this address, so a caller must pass the same Prefab object each time to get
    // its views back.
    cell->mTemplate = &cellTemplate;
    return cell;
}

ListViewCell* ListView::Bind(int dataIndex) {
    // The source runs before mDataIndex and the placement are set, so it must go by the index it
    // is given and not by the view's own.
    ListViewCell* cell = mDataSource->GetCellView(*this, dataIndex);
    RectTransform* rt = cell ? cell->rectTransform() : nullptr;
    if (!rt) return nullptr;
    if (rt->parent() != mContent) rt->SetParent(mContent, false);
    if (!cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
    cell->mDataIndex = dataIndex;
    const auto i = static_cast<std::size_t>(dataIndex);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, mEnds[i] - mOffsets[i]});
    rt->SetAnchoredPosition({0, -mOffsets[i]});
    return cell;
}

std::vector<ListViewCell*> ListView::TakeCells() {
    std::vector<ListViewCell*> cells;
    cells.swap(mVisible);
    for (const Ref<ListViewCell>& recycled : mRecycled)
        if (ListViewCell* cell = recycled.Get()) cells.push_back(cell);
    mRecycled.clear();
    for (ListViewCell* cell : cells) cell->mDataIndex = -1;
    return cells;
}

// The caller has to take the view out of mVisible, or it would be in both lists.
void ListView::Recycle(ListViewCell* cell) {
    cell->mDataIndex = -1;
    cell->gameObject()->SetActive(false);
    mRecycled.emplace_back(cell);
}

void ListView::UpdateVisibleCells() {
    // With offsets 0, 50, 100, ends 40, 90, 140 and a view from 45 to 105, first is 1 and last is
    // 2.
    const float top = mScroll, bottom = mScroll + viewHeight();
    // First row ending below the top; last row starting above the bottom.
    const int first = static_cast<int>(std::upper_bound(mEnds.begin(), mEnds.end(), top) - mEnds.begin());
    const int last =
        static_cast<int>(std::lower_bound(mOffsets.begin(), mOffsets.end(), bottom) - mOffsets.begin()) - 1;
    // Rows out of range are recycled before new ones are bound, so their views are available for
    // reuse; the rest close up in data order.
    std::size_t kept = 0;
    for (ListViewCell* cell : mVisible) {
        if (cell->mDataIndex < first || cell->mDataIndex > last)
            Recycle(cell);
        else
            mVisible[kept++] = cell;
    }
    mVisible.resize(kept);
    if (!mDataSource || first > last) return;
    // With nothing kept, these values make the first loop bind the whole range, from last down to
    // first, and leave the second nothing to do.
    const int shownFirst = mVisible.empty() ? last + 1 : mVisible.front()->mDataIndex;
    const int shownLast = mVisible.empty() ? last : mVisible.back()->mDataIndex;
    for (int i = shownFirst - 1; i >= first; --i)
        if (ListViewCell* cell = Bind(i)) mVisible.insert(mVisible.begin(), cell);
    for (int i = shownLast + 1; i <= last; ++i)
        if (ListViewCell* cell = Bind(i)) mVisible.push_back(cell);
}

// Measured against the viewport and not the content, which moves with the drag and would shift its
// own reference.
std::optional<float> ListView::PointerY(const PointerEventData& data) const {
    const RectTransform* rt = viewport();
    if (!rt) return std::nullopt;
    const auto local = rt->ScreenToLocal(data.position);
    if (!local) return std::nullopt;
    return local->y;
}

void ListView::OnBeginDrag(const PointerEventData& data) {
    const auto y = PointerY(data);
    if (!y) return;
    mDragging = true;
    mVelocity = 0;
    mDragStartScroll = mPreviousScroll = mScroll;
    mDragStartPointer = *y;
}

void ListView::OnDrag(const PointerEventData& data) {
    const auto y = PointerY(data);
    if (!mDragging || !y) return;
    // Computed from where the drag began rather than by adding up steps, so clamping or damping on
    // the way leaves no error when the pointer comes back.
    float target = mDragStartScroll + (*y - mDragStartPointer);
    const float overshoot = target - Clamp(target);
    if (movement == Movement::Clamped)
        target = Clamp(target);
    else if (overshoot != 0)
        target = Clamp(target) + RubberDelta(overshoot, viewHeight());
    Apply(target);
}

// Leaves mVelocity as LateUpdate last smoothed it; the fling or spring starts from that.
void ListView::OnEndDrag(const PointerEventData&) { mDragging = false; }

bool ListView::PointerOver() const {
    const Graphic* hit = UiSystem::Raycast(Input::mousePosition());
    return hit && (hit->transform() == transform() || hit->transform()->IsChildOf(transform()));
}

void ListView::LateUpdate() {
    const float height = viewHeight();
    // mLastViewHeight starts at -1, so the first frame normally passes here too. A resized
    // viewport needs other rows even when the scroll position stays the same.
    if (height != mLastViewHeight) {
        mLastViewHeight = height;
        UpdateVisibleCells();
    }
    if (Input::wheelDelta() != 0 && !mDragging && PointerOver()) {
        SetScrollPosition(mScroll - Input::wheelDelta() * wheelStep);
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    if (mDragging) {  // the speed of the drag, smoothed, for the fling after it
        // At dt 0.02 a fifth of the gap to the current speed is closed, so holding the pointer
        // still before the release lets the fling die down.
        mVelocity = Mathf::Lerp(mVelocity, (mScroll - mPreviousScroll) / dt, std::min(1.0f, dt * 10.0f));
        mPreviousScroll = mScroll;
        return;
    }
    float position = mScroll;
    const float end = Clamp(position);
    // Tested before inertia, so a fling that runs past an end hands its velocity to the spring.
    if (movement == Movement::Elastic && end != position) {
        position = SmoothDamp(position, end, mVelocity, elasticity, dt);
        if (std::fabs(end - position) < kSnapDistance) {
            position = end;
            mVelocity = 0;
        }
    } else if (inertia && mVelocity != 0) {
        // The power of dt makes the slowing independent of the frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second, in however many frames.
        mVelocity *= std::pow(decelerationRate, dt);
        if (std::fabs(mVelocity) < kStopSpeed) mVelocity = 0;
        position += mVelocity * dt;
    } else {
        mVelocity = 0;
    }
    if (movement == Movement::Clamped && Clamp(position) != position) {
        position = Clamp(position);
        mVelocity = 0;
    }
    mPreviousScroll = position;
    if (position != mScroll) Apply(position);
}

}  // namespace tw

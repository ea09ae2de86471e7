#pragma once
// Lays out only what changed. Setters that change a rect's size or anchors, a text, an object's
// children or its activity queue the layout their change touches: from the changed rect up
// through every parent whose layout group or fitter reads it. A pass runs the queued layouts
// (top-down, each subtree once) and nothing else; with nothing queued it costs nothing. The
// event system runs one before events and one after the frame's code, and hit tests, screen
// rects and the draw list run one first, so they always see the current layout.
//
// Public layout fields (a group's spacing, a text's font size, a layout element's sizes) have no
// setters: code that changes them on a live interface marks the rect, or calls RebuildAll.
namespace engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    // Queues the layout that a change of rt touches.
    static void MarkLayoutForRebuild(RectTransform* rt);
    // Runs the queued layouts (and a root canvas whose screen changed).
    static void Rebuild();
    // Lays out every canvas again.
    static void RebuildAll();
    // Lays out one tree now, whatever changed.
    static void LayoutNow(RectTransform* root);
    // Rects laid out by passes so far (tests and benchmarks read it to see that idle frames do
    // no layout work).
    static long long laidOutCount();

private:
    static void LayoutNode(GameObject* g, unsigned pass);
};

}  // namespace engine

#pragma once
// The brightness curve: a polyline over 0..255 x 0..255 from (0, 0) through two
// control points to (255, 255). The first point stays left of and below the second.
struct BrightnessCurve
{
    int x1 = 50;
    int y1 = 50;
    int x2 = 200;
    int y2 = 200;

    // The output level of input level v (0..255) on the polyline, rounded.
    int Map(int v) const;
    // Dragging a point to the value (vx, vy): it stops one unit short of the other
    // point, and inside 0..255.
    void DragFirst(int vx, int vy);
    void DragSecond(int vx, int vy);
    // When the second point lies left of the first, the two change places.
    void OrderPoints();
};

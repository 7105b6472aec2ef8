#pragma once
// The left mouse button and mouse moves, as the window procedure hands them on. A
// button-down acts in every view, each view's actions living in their own file; a
// button-up or a move acts only where a view drags something. Every click is tested
// against the rectangles the last repaint laid out, the first that contains the point
// deciding, and ends by sending one command, which has run when the handler returns.
class Host;
struct AppState;

void onButtonDown(Host& host, int x, int y, unsigned keys, AppState& state);
void onButtonUp(Host& host, int x, int y, unsigned keys, AppState& state);
void onMouseMove(Host& host, int x, int y, unsigned keys, AppState& state);

// Rectangle helpers of USER, on 16-bit coordinates.
#include <algorithm>

#include "user/user.h"

namespace {
int16_t c16(int v) { return (int16_t)v; }
}  // namespace

void SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (!r) return;
    r->left = c16(left);
    r->top = c16(top);
    r->right = c16(right);
    r->bottom = c16(bottom);
}

void SetRectEmpty(LPRECT r) { SetRect(r, 0, 0, 0, 0); }

void CopyRect(LPRECT dest, LPCRECT src) {
    if (dest && src) *dest = *src;
}

BOOL IsRectEmpty(LPCRECT r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL PtInRect(LPCRECT r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

void OffsetRect(LPRECT r, int dx, int dy) {
    if (r) SetRect(r, r->left + dx, r->top + dy, r->right + dx, r->bottom + dy);
}

void InflateRect(LPRECT r, int dx, int dy) {
    if (r) SetRect(r, r->left - dx, r->top - dy, r->right + dx, r->bottom + dy);
}

BOOL IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b) {
    if (!dest || !a || !b) return FALSE;
    RECT r;
    SetRect(&r, std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b) {
    if (!dest || !a || !b) return FALSE;
    if (IsRectEmpty(a)) *dest = *b;
    else if (IsRectEmpty(b)) *dest = *a;
    else
        SetRect(dest, std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom));
    return !IsRectEmpty(dest);
}

// The result is a rectangle only when b cuts a whole side off a; otherwise a stays.
BOOL SubtractRect(LPRECT dest, LPCRECT a, LPCRECT b) {
    if (!dest || !a || !b) return FALSE;
    RECT r = *a;
    RECT cut;
    if (IntersectRect(&cut, a, b)) {
        bool full_width = cut.left == a->left && cut.right == a->right;
        bool full_height = cut.top == a->top && cut.bottom == a->bottom;
        if (full_width && cut.top == a->top) r.top = cut.bottom;
        else if (full_width && cut.bottom == a->bottom) r.bottom = cut.top;
        else if (full_height && cut.left == a->left) r.left = cut.right;
        else if (full_height && cut.right == a->right) r.right = cut.left;
    }
    *dest = r;
    return !IsRectEmpty(dest);
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// Deferred frames. The well and the boards are drawn anew on every tick: their background whole,
// then every block or ball over it, though from one tick to the next only a piece's few cells
// move. So a surface that is drawn whole with the same background as last time only records the
// draws that follow, and when something reads its pixels, only the places where this frame's
// draws differ from the last frame's are drawn again, from the background up.
#include "platform/internal.h"

#include <algorithm>

// A frame with more draws than this is drawn as it comes.
static const size_t MostRecordedDraws = 1024;
// Beyond this many differing places, or half the surface, the whole frame is drawn again.
static const int MostDamagedAreas = 64;

static std::vector<Surface*> pendingSurfaces;

static Surface::DrawOp MakeOp(const Surface* target, int x, int y, const Surface* picture) {
    Rect area = IntersectRects({x, y, x + picture->pixels->w, y + picture->pixels->h},
                               {0, 0, target->pixels->w, target->pixels->h});
    return {picture, x, y, picture->version, area};
}

static bool SameOp(const Surface::DrawOp& a, const Surface::DrawOp& b) {
    return a.picture == b.picture && a.x == b.x && a.y == b.y &&
           a.pictureVersion == b.pictureVersion;
}

static uint64_t OpHash(const Surface::DrawOp& op) {
    uint64_t h = reinterpret_cast<uintptr_t>(op.picture);
    h = h * 31 + static_cast<uint32_t>(op.x);
    h = h * 31 + static_cast<uint32_t>(op.y);
    h = h * 31 + op.pictureVersion;
    return (h * 0x9E3779B97F4A7C15ull) >> 32;
}

static int Area(const Rect& r) {
    return RectEmpty(r) ? 0 : (r.Right - r.Left) * (r.Bottom - r.Top);
}

static void StopPending(Surface* surface) {
    if (!surface->pending)
        return;
    surface->pending = false;
    pendingSurfaces.erase(std::remove(pendingSurfaces.begin(), pendingSurfaces.end(), surface),
                          pendingSurfaces.end());
}

// The places where the last frame's draws (old) and this frame's (now) differ: the areas of the
// draws that only one of them has. A pixel outside them is covered by the same draws in both
// frames; they must also come in the same order, or the whole frame is drawn again (false).
static bool FindDamage(const std::vector<Surface::DrawOp>& old,
                       const std::vector<Surface::DrawOp>& now, int surfaceArea, Rect* damage,
                       int& count) {
    count = 0;
    int damagedArea = 0;
    auto addDamage = [&](const Rect& area) {
        if (RectEmpty(area))
            return true;
        if (count == MostDamagedAreas)
            return false;
        damage[count++] = area;
        damagedArea += Area(area);
        return damagedArea <= surfaceArea / 2;
    };
    // Open addressing over at least twice as many slots as old draws; a slot holds an index.
    static std::vector<int> slots;
    static std::vector<char> matched;
    size_t size = 16;
    while (size < 2 * old.size())
        size *= 2;
    const size_t mask = size - 1;
    slots.assign(size, -1);
    matched.assign(old.size(), 0);
    for (size_t i = 0; i < old.size(); i++) {
        size_t slot = OpHash(old[i]) & mask;
        while (slots[slot] >= 0)
            slot = (slot + 1) & mask;
        slots[slot] = static_cast<int>(i);
    }
    int lastMatched = -1;
    for (const Surface::DrawOp& op : now) {
        int found = -1;
        for (size_t slot = OpHash(op) & mask; slots[slot] >= 0; slot = (slot + 1) & mask) {
            int i = slots[slot];
            if (!matched[i] && SameOp(old[i], op)) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            if (!addDamage(op.area))
                return false;
            continue;
        }
        if (found < lastMatched)
            return false;
        matched[found] = 1;
        lastMatched = found;
    }
    for (size_t i = 0; i < old.size(); i++) {
        if (!matched[i] && !addDamage(old[i].area))
            return false;
    }
    return true;
}

// The background and then, in order, every draw of the frame that reaches into area.
static void DrawAgain(Surface* target, const Rect& area) {
    CopyPixels(target, 0, 0, target->base, area);
    for (const Surface::DrawOp& op : target->pendingOps) {
        if (!RectEmpty(IntersectRects(op.area, area)))
            CopyPixels(target, op.x, op.y, op.picture, area);
    }
}

void SettleSurface(const Surface* surface) {
    if (surface == nullptr || !surface->pending)
        return;
    // Surfaces are only ever made by MakeSurface and LoadPicture, never const: settling a frame
    // changes what a reader sees of it no more than drawing it at once would have.
    Surface* target = const_cast<Surface*>(surface);
    StopPending(target);
    Rect damage[MostDamagedAreas];
    int count = 0;
    Rect whole = {0, 0, target->pixels->w, target->pixels->h};
    if (FindDamage(target->ops, target->pendingOps, Area(whole), damage, count)) {
        for (int i = 0; i < count; i++)
            DrawAgain(target, damage[i]);
    } else {
        DrawAgain(target, whole);
    }
    target->ops.swap(target->pendingOps);
    target->pendingOps.clear();
}

void SettleAllSurfaces() {
    while (!pendingSurfaces.empty())
        SettleSurface(pendingSurfaces.back());
}

bool PrepareForWriting(Surface* surface) {
    SettleAllSurfaces();
    surface->composed = false;
    surface->ops.clear();
    return ExpandPicture(surface);
}

void ForgetComposition(Surface* surface) {
    StopPending(surface);
    // Frames still being recorded elsewhere may draw it as it is now.
    SettleAllSurfaces();
    surface->composed = false;
    surface->ops.clear();
    surface->pendingOps.clear();
}

bool DeferDraw(Surface* target, int x, int y, const Surface* picture) {
    if (CoversWhole(target, x, y, picture)) {
        if (!target->composed || target->base != picture ||
            target->baseVersion != picture->version) {
            StopPending(target); // about to be drawn over whole
            return false;
        }
        if (!target->pending) {
            // Frames being recorded elsewhere may draw this surface as it is now.
            SettleAllSurfaces();
            target->pending = true;
            pendingSurfaces.push_back(target);
        }
        target->pendingOps.clear();
        return true;
    }
    if (!target->pending)
        return false;
    target->pendingOps.push_back(MakeOp(target, x, y, picture));
    if (target->pendingOps.size() > MostRecordedDraws)
        SettleSurface(target);
    return true;
}

void RecordDraw(Surface* target, int x, int y, const Surface* picture) {
    if (CoversWhole(target, x, y, picture)) {
        target->composed = true;
        target->base = picture;
        target->baseVersion = picture->version;
        target->ops.clear();
        return;
    }
    if (!target->composed)
        return;
    if (target->ops.size() >= MostRecordedDraws) {
        target->composed = false;
        target->ops.clear();
        return;
    }
    target->ops.push_back(MakeOp(target, x, y, picture));
}

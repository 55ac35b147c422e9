// Playing metafile records through the public GDI calls onto a target DC.
#pragma once

#include <vector>

#include "gdi/gdi.h"
#include "gdi/metafile/format.h"

namespace metafile {

struct PlayTarget {
    HDC dc = 0;
    HANDLETABLE* table = nullptr;
    UINT objects = 0;

    // The table's slots; HANDLETABLE declares one and the caller sizes it to `objects`.
    HGDIOBJ* slots() const { return table ? &table->objectHandle[0] : nullptr; }
};

// Plays one record. False for a record whose parameters are shorter than it
// needs, a handle index out of the table, or a full table: playback stops there.
// Records this player does not know are skipped (true).
bool play_record(const PlayTarget& target, uint16_t function, const Params& params);

// The stock objects that stand in for objects GDI refused to make; never deleted.
bool is_stand_in(HGDIOBJ object);

// One run over a metafile (PlayMetaFile, EnumMetaFile). It remembers the objects
// the DC had selected, defers deleting objects the metafile still has selected,
// and at the end puts the DC's objects back and deletes every object the
// metafile made.
class PlaySession {
  public:
    PlaySession(HDC dc, HANDLETABLE* table, UINT objects);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // The innermost session playing onto `dc`, or null.
    static PlaySession* active(HDC dc);
    void defer_delete(HGDIOBJ object) { deferred_.push_back(object); }

  private:
    HDC dc_;
    HANDLETABLE* table_;
    UINT objects_;
    HGDIOBJ pen_, brush_, font_;
    HPALETTE palette_;
    std::vector<HGDIOBJ> deferred_;
};

}  // namespace metafile

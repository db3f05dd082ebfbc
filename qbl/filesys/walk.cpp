// SPDX-License-Identifier: MIT
// The depth-first tree walk by descriptors shared by the tree copy, delete, scan and search.
#include <utility>
#include <vector>

#include "qbl/filesys/paths_internal.h"

namespace qbl::detail {

void TPathBuilder::Push(const String& Name) {
  FCuts.push_back(FPath.size());
  FPath += Name;
  FPath += u'/';
}

void TPathBuilder::Pop() {
  if (FCuts.empty()) return;
  FPath.resize(FCuts.back());
  FCuts.pop_back();
}

void WalkTree(TDirCursor& At, const String& Top, TTreeVisitor& V) {
  // One level per directory entered, so the walk's depth costs heap, never call stack.
  struct TLevel {
    std::vector<TListedEntry> Entries;
    std::size_t Next = 0;
  };
  TPathBuilder Path(Top);
  std::vector<TLevel> Levels;
  Levels.push_back({V.Entered(At, Path.Path())});
  while (!V.Stopped()) {
    TLevel& Level = Levels.back();
    if (Level.Next == Level.Entries.size()) {
      if (Levels.size() == 1) return;
      Levels.pop_back();
      Path.Pop();
      if (const int Code = At.Up(); Code != 0) {
        V.Lost(Path.Path(), Code);
        return;
      }
      const TLevel& Parent = Levels.back();
      V.Left(At, Path.Path(), Parent.Entries[Parent.Next - 1], 0);
      continue;
    }
    const TListedEntry& E = Level.Entries[Level.Next++];
    if (!V.Visit(At, Path.Path(), E)) continue;
    if (const int Code = At.Down(E.HostName.c_str()); Code != 0) {
      V.Left(At, Path.Path(), E, Code);
      continue;
    }
    Path.Push(E.Name);
    std::vector<TListedEntry> Entries = V.Entered(At, Path.Path());
    Levels.push_back({std::move(Entries)});
  }
}

}  // namespace qbl::detail

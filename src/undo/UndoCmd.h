// TUndoCmd: one recorded change. Executing a command applies its change and returns a new command
// that restores what the change replaced, so undo and redo are both plain executions. Commands refer
// to drawing objects and lists and never own them.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

// ckProject is never a command's kind: it reports a change of the project's items, labels,
// versions, bodies, print origins or summary values, which the history does not record.
enum TUndoCmdKind : std::uint8_t {
    ckText = 0,
    ckGeometry = 1,
    ckFormat = 2,
    ckImage = 3,
    ckObjects = 4,
    ckProject = 5
};

// A set of command kinds in one byte: bit n stands for kind n.
struct TUndoCmdKinds {
    std::uint8_t Bits = 0;

    TUndoCmdKinds() = default;
    TUndoCmdKinds(std::initializer_list<TUndoCmdKind> Kinds) {
        for (TUndoCmdKind k : Kinds)
            Include(k);
    }
    void Include(TUndoCmdKind Kind) { Bits = std::uint8_t(Bits | (1u << Kind)); }
    bool Contains(TUndoCmdKind Kind) const { return (Bits >> Kind) & 1u; }
    bool Empty() const { return Bits == 0; }
    bool operator==(const TUndoCmdKinds&) const = default;
};

// The base of every command; Kind says what sort of change it makes.
class TUndoCmd {
  public:
    explicit TUndoCmd(TUndoCmdKind AKind) : Kind(AKind) {}
    virtual ~TUndoCmd() = default;
    TUndoCmd(const TUndoCmd&) = delete;
    TUndoCmd& operator=(const TUndoCmd&) = delete;

    // Applies the change; returns its inverse, or none when the change could not be made.
    virtual std::unique_ptr<TUndoCmd> Execute() = 0;

    // What the user calls the change this command takes back ("Move", "Fill Colour"), for the Undo
    // and Redo commands; empty when the command cannot say. A step named when it is closed keeps
    // that name instead.
    virtual QString StepName() const { return {}; }
    // About how much memory the command holds; the history keeps its total under a bound.
    virtual std::size_t Bytes() const { return 64; }
    // A step being extended (a burst of typing, a held key) meets a newer inverse for the same
    // thing: true when this older one already takes the object back to where the step began, so
    // the newer one need not be kept. A command may fold the newer one into itself.
    virtual bool Absorb(const TUndoCmd& Newer) {
        (void)Newer;
        return false;
    }

    TUndoCmdKind Kind;
};

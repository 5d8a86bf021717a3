#include "text/ObjectStyle.h"

#include "objects/FormatCmd.h"
#include "text/oDrawRichText.h"

namespace {

bool ShowsOwnFormat(const TDrawObject& Obj) {
    const auto* text = dynamic_cast<const TDrawRichText*>(&Obj);
    return !text || text->BoxFormat;
}

// The mark and the values that decide whether anything of the box is drawn. Colours, alphas and
// the rest stay as they are: they only show once a kind is chosen.
class TOwnBoxCmd : public TUndoCmd {
  public:
    struct TBox {
        bool Mark = true;
        bool PenVisible = false;
        std::int32_t PenStyle = PenStyleNone;
        TFilling Front = fkNone;
        TFilling Shadow = fkNone;
    };
    TOwnBoxCmd(TDrawRichText* AObj, TBox ABox) : TUndoCmd(ckFormat), Obj(AObj), Box(ABox) {}
    std::unique_ptr<TUndoCmd> Execute() override {
        auto inverse = std::make_unique<TOwnBoxCmd>(
            Obj, TBox{Obj->BoxFormat, Obj->PenVisible, Obj->PenStyle, Obj->FrontFilling, Obj->ShadowFilling});
        Obj->BoxFormat = Box.Mark;
        // Assigned apart, as the file stores them: undoing gives back even a pair that disagrees.
        Obj->PenVisible = Box.PenVisible;
        Obj->PenStyle = Box.PenStyle;
        Obj->FrontFilling = Box.Front;
        Obj->ShadowFilling = Box.Shadow;
        return inverse;
    }

    TDrawRichText* Obj;
    TBox Box;
};

} // namespace

TObjectStyle ShownStyle(const TDrawObject& Obj) {
    TObjectStyle s{OutlineOf(Obj), FillingOf(Obj, fsFront), FillingOf(Obj, fsShadow), Obj.ShadowOfset,
                   Obj.ShadowAngle};
    if (!ShowsOwnFormat(Obj)) {
        s.Outline.Style = PenStyleNone;
        s.Front.Kind = fkNone;
        s.Shadow.Kind = fkNone;
    }
    return s;
}

std::unique_ptr<TUndoCmd> OwnBoxCmd(TDrawObject* Obj) {
    if (ShowsOwnFormat(*Obj))
        return nullptr;
    return std::make_unique<TOwnBoxCmd>(static_cast<TDrawRichText*>(Obj), TOwnBoxCmd::TBox{});
}

std::vector<std::unique_ptr<TUndoCmd>> StyleCmds(TDrawObject* Obj, const TObjectStyle& Style) {
    const TObjectStyle now = ShownStyle(*Obj);
    std::vector<std::unique_ptr<TUndoCmd>> cmds;
    if (auto box = OwnBoxCmd(Obj))
        cmds.push_back(std::move(box));
    const std::size_t first = cmds.size();
    for (auto& c : OutlineCmds(Obj, now.Outline, Style.Outline))
        cmds.push_back(std::move(c));
    for (auto& c : FillingCmds(Obj, fsFront, now.Front, Style.Front))
        cmds.push_back(std::move(c));
    for (auto& c : FillingCmds(Obj, fsShadow, now.Shadow, Style.Shadow))
        cmds.push_back(std::move(c));
    if (Style.ShadowOfset != now.ShadowOfset)
        cmds.push_back(std::make_unique<TShadowOfsetCmd>(Obj, Style.ShadowOfset));
    if (Style.ShadowAngle != now.ShadowAngle)
        cmds.push_back(std::make_unique<TShadowAngleCmd>(Obj, Style.ShadowAngle));
    // Nothing to change: the box keeps having no format of its own.
    if (cmds.size() == first)
        cmds.clear();
    return cmds;
}

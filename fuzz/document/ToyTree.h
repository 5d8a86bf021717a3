// A small tree of boxes and leaves with factories of its own, to drive the storage walk from the
// fuzzer without the project model: boxes hold a group of mixed members through a collection
// factory, a box with Value 7 keeps an extra stream, leaves carry a count of points.
#pragma once

#include "base/Exceptions.h"
#include "document/StorageFramework.h"

#include <memory>
#include <vector>

// Base of both node kinds; each node owns its Kids, so deleting the root frees the whole tree.
struct TToyNode {
    // Frees descendants with an explicit stack: each popped node has its Kids moved onto the stack
    // first, so its own destructor finds none and the depth of the tree never becomes call depth.
    virtual ~TToyNode() {
        std::vector<std::unique_ptr<TToyNode>> pending = std::move(Kids);
        while (!pending.empty()) {
            std::unique_ptr<TToyNode> n = std::move(pending.back());
            pending.pop_back();
            for (auto& k : n->Kids)
                pending.push_back(std::move(k));
            n->Kids.clear();
        }
    }
    QString Name;
    // The box factories keep an extra stream only for Value 7.
    int Value = 0;
    // Stored only by the leaf factory; a box's points are not written.
    std::vector<float> Points;
    std::vector<std::unique_ptr<TToyNode>> Kids;
};
struct TToyBox : TToyNode {};
struct TToyLeaf : TToyNode {};

class TToyLeafFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    void WriteProperties(TValueWriter& w) override {
        auto* n = InstanceAs<TToyNode>();
        w.WriteString(n->Name);
        w.WriteInteger(n->Value);
        w.WriteInteger(static_cast<int>(n->Points.size()));
        for (float p : n->Points)
            w.WriteSingle(p);
    }
    // Reads fields in the order WriteProperties wrote them; the leaf goes into the parent's Kids,
    // and Instance keeps a non-owning pointer to it.
    void ReadProperties(TValueReader& r) override {
        auto leaf = std::make_unique<TToyLeaf>();
        leaf->Name = r.ReadString();
        leaf->Value = r.ReadInteger();
        const int count = r.ReadCount(2);
        leaf->Points.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            leaf->Points.push_back(r.ReadSingle());
        Instance = static_cast<TToyNode*>(leaf.get());
        ParentAs<TToyNode>()->Kids.push_back(std::move(leaf));
    }
};

class TToyBoxFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    // Deletes through the base type, whose virtual destructor frees a box or a leaf with
    // everything it holds.
    static void FreeInstance(void* instance) { delete static_cast<TToyNode*>(instance); }
    void WriteProperties(TValueWriter& w) override {
        w.WriteString(InstanceAs<TToyNode>()->Name);
        w.WriteInteger(InstanceAs<TToyNode>()->Value);
    }
    void ReadProperties(TValueReader& r) override {
        auto box = std::make_unique<TToyBox>();
        box->Name = r.ReadString();
        box->Value = r.ReadInteger();
        Instance = static_cast<TToyNode*>(box.get());
        // A box with a parent becomes one of its Kids; without one it is the root.
        if (Parent)
            ParentAs<TToyNode>()->Kids.push_back(std::move(box));
        else
            box.release(); // the root: the walk hands it to the caller
    }
    void StoreChildren() override;
    void LoadChildren() override;
};

class TToyKidsFactory : public TVirtualStorageFactory {
  public:
    using TVirtualStorageFactory::TVirtualStorageFactory;

  protected:
    // Pairs each node type, seen as TToyNode, with its factory, so the Kids group can mix boxes
    // and leaves.
    void RegisterProducers() override {
        AddProducer(ObjectClassOf<TToyBox, TToyNode>(), FactoryClassOf<TToyBoxFactory>());
        AddProducer(ObjectClassOf<TToyLeaf, TToyNode>(), FactoryClassOf<TToyLeafFactory>());
    }
};

inline void TToyBoxFactory::StoreChildren() {
    auto* box = InstanceAs<TToyNode>();
    // Must match the test in LoadChildren, or loading opens an Extra stream that was never
    // written.
    if (box->Value == 7) {
        MakeAggregate();
        ComPtr<IStream> extra = CreateSubStream(QStringLiteral("Extra"));
        TValueWriter w(extra.Get());
        w.WriteString(QStringLiteral("extra"));
        w.FlushBuffer();
    }
    // Members are named Item_0, Item_1 and so on by their index in Kids.
    BeginGroup(QStringLiteral("Kids"), FactoryClassOf<TToyKidsFactory>());
    for (std::size_t i = 0; i < box->Kids.size(); ++i)
        StoreChild(QStringLiteral("Item_%1").arg(i), box->Kids[i].get());
    EndGroup();
}

inline void TToyBoxFactory::LoadChildren() {
    // Relies on ReadProperties having set Instance and its Value; the extra string is read and
    // discarded.
    if (InstanceAs<TToyNode>()->Value == 7) {
        ComPtr<IStream> extra = OpenSubStream(QStringLiteral("Extra"));
        TValueReader r(extra.Get());
        r.ReadString();
    }
    LoadGroup(FactoryClassOf<TToyKidsFactory>(), QStringLiteral("Kids"));
}

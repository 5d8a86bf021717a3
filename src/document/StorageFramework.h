// Writes a tree of objects into a compound file and reads it back. Every persisted class has a
// factory class that knows its record, its children and the names they are stored under; the
// controller walks the tree with an explicit queue and a stack of factories, so deep trees never
// recurse. Collections of mixed classes go through TVirtualStorageFactory, which picks a concrete
// factory per object and writes the producer's index in front of the record.
//
// Objects travel through the framework as untyped pointers: the framework only compares them, and
// each factory knows the class it builds. Members of a collection are passed as pointers to the
// collection's base class (see ObjectClassOf).
#pragma once

#include "base/UnreadBytes.h"
#include "document/CompoundFile.h"
#include "document/ValueStream.h"

#include <QString>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class TStorageController;
class TStorageFactory;

// A reference to a concrete factory class: compared by address, and able to make a factory.
struct TStorageFactoryClassInfo {
    const char* Name;
    std::unique_ptr<TStorageFactory> (*Create)(TStorageController* controller, void* parent,
                                               const ComPtr<IStorage>& parentStorage,
                                               const QString& groupName);
    // Frees an object built by this class when a load is abandoned before anyone owns it; may be null.
    void (*FreeInstance)(void* instance);
};
using TStorageFactoryClass = const TStorageFactoryClassInfo*;

// A class of persisted objects, with its is-a test.
struct TObjectClassInfo {
    const char* Name;
    bool (*IsInstance)(const void* instance);
};
using TObjectClass = const TObjectClassInfo*;

// Receives an object built by loading.
using TLoadTarget = std::function<void(void* instance)>;

// A pending store: Instance is to be written as Name in Storage.
struct TStorePersistent {
    QString Name;
    void* Instance = nullptr;
    void* Parent = nullptr;
    ComPtr<IStorage> Storage;
    QString GroupName;
    TStorageFactoryClass FactoryClass = nullptr;
};

// A pending load: the element Name of Storage is to be read, its object handed to Target.
struct TLoadPersistent {
    QString Name;
    TLoadTarget Target;
    void* Parent = nullptr;
    ComPtr<IStorage> Storage;
    QString GroupName;
    TStorageFactoryClass FactoryClass = nullptr;
};

class TStorageFactory {
  public:
    TStorageFactory(TStorageController* controller, void* parent, ComPtr<IStorage> parentStorage,
                    QString groupName);
    virtual ~TStorageFactory();
    TStorageFactory(const TStorageFactory&) = delete;
    TStorageFactory& operator=(const TStorageFactory&) = delete;

    // Runs once right after construction, where overrides of derived classes are already in force.
    virtual void AfterConstruction() {}

    virtual void WriteProperties(TValueWriter& writer) = 0;
    virtual void ReadProperties(TValueReader& reader) = 0;
    virtual void LoadChildren() {}
    virtual void LoadFinished() {}

    // Hooks of the walk.
    virtual void InitStore(const QString& name, void* instance, void* parent,
                           const ComPtr<IStorage>& storage);
    virtual void MakeAggregate();
    virtual ComPtr<IStream> CreatePropertiesStream();
    virtual ComPtr<IStream> CreateSubStream(const QString& streamName);
    virtual void StoreChildren() {}
    virtual void InitLoad(const QString& name, void* parent, const ComPtr<IStorage>& storage);
    virtual ComPtr<IStream> OpenPropertiesStream();
    virtual ComPtr<IStream> OpenSubStream(const QString& streamName);
    // The same for an element that older writers did not make: none when it is not there.
    ComPtr<IStream> OpenSubStreamIfAny(const QString& streamName);
    // Where the object being stored or loaded keeps what its record held beyond what ReadProperties
    // reads (see TUnreadBytes); none for objects that keep nothing.
    virtual TUnreadBytes* UnreadSlot() { return nullptr; }

    TStorageFactoryClass ClassType() const { return classType_; }
    template <class T> T* InstanceAs() const { return static_cast<T*>(Instance); }
    template <class T> T* ParentAs() const { return static_cast<T*>(Parent); }

    TStorageController* Controller;
    void* Parent;
    ComPtr<IStorage> ParentStorage;
    QString GroupName;
    ComPtr<IStorage> Storage;
    bool Aggregate = false;
    QString Name;
    void* Instance = nullptr;
    ComPtr<IStorage> ChildStorage;
    QString ChildGroupName;
    TStorageFactoryClass ChildFactoryClass = nullptr;

  protected:
    void BeginGroup(const QString& groupName, TStorageFactoryClass defaultFactoryClass);
    void EndGroup() {}
    void StoreChild(const QString& childName, void* child, TStorageFactoryClass factoryClass = nullptr);
    void LoadChild(const QString& childName, TStorageFactoryClass factoryClass, TLoadTarget target);
    void LoadGroup(TStorageFactoryClass factoryClass, const QString& groupName);

  private:
    template <class F> friend struct TFactoryClassHolder;
    TStorageFactoryClass classType_ = nullptr;
};

// One registered pair of a collection: objects of ObjectClass are stored by FactoryClass.
struct TFactoryProducer {
    TObjectClass ObjectClass;
    TStorageFactoryClass FactoryClass;
};

class TVirtualStorageFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    ~TVirtualStorageFactory() override;

    void AfterConstruction() override { RegisterProducers(); }
    // Appends a producer and returns its index. The order of registration is part of the file format.
    int AddProducer(TObjectClass objectClass, TStorageFactoryClass factoryClass);

    void WriteProperties(TValueWriter& writer) override;
    void ReadProperties(TValueReader& reader) override;
    void LoadChildren() override;
    void LoadFinished() override;
    void InitStore(const QString& name, void* instance, void* parent,
                   const ComPtr<IStorage>& storage) override;
    void MakeAggregate() override {}
    ComPtr<IStream> CreatePropertiesStream() override;
    void StoreChildren() override;
    TUnreadBytes* UnreadSlot() override { return Delegate ? Delegate->UnreadSlot() : nullptr; }

    std::vector<std::unique_ptr<TFactoryProducer>> Producers;
    int ProducerIndex = -1;
    std::unique_ptr<TStorageFactory> Delegate;

  protected:
    virtual void RegisterProducers() = 0;

  private:
    void UseProducer(int index);
};

class TStorageController {
  public:
    TStorageController();
    // Releases the root storage, which closes the file.
    ~TStorageController();
    TStorageController(const TStorageController&) = delete;
    TStorageController& operator=(const TStorageController&) = delete;

    // Starts a new file that replaces fileName once StoreRoot has written it completely.
    void CreateDocument(const QString& fileName);
    void OpenDocument(const QString& fileName);
    // Like OpenDocument, for a file held in memory.
    void OpenDocumentBytes(const QByteArray& bytes);

    // Writes the tree below instance as the element rootName, then puts the file in place.
    void StoreRoot(const QString& rootName, void* instance, TStorageFactoryClass factoryClass);
    // Reads the element rootName and returns the object built from it, which the caller owns. When
    // the load fails, what was built is freed before the error propagates.
    void* LoadRoot(const QString& rootName, TStorageFactoryClass factoryClass);
    template <class T>
    std::unique_ptr<T> LoadRootAs(const QString& rootName, TStorageFactoryClass factoryClass) {
        return std::unique_ptr<T>(static_cast<T*>(LoadRoot(rootName, factoryClass)));
    }

    ComPtr<IStorage> Storage;
    std::vector<std::unique_ptr<TStorageFactory>> StoreStack;
    std::vector<std::unique_ptr<TStorePersistent>> StoreQueue;
    int StoreInsertPos = 0;
    std::vector<std::unique_ptr<TStorageFactory>> LoadStack;
    std::vector<std::unique_ptr<TLoadPersistent>> LoadQueue;
    int LoadInsertPos = 0;
    // Records of the last load that held more than their reader took (each kept for the save where
    // the object has a place for it), and records whose kept bytes the last store left out because
    // their object had changed since.
    int UnreadRecords = 0;
    int DroppedRecords = 0;

  private:
    friend class TStorageFactory;
    void QueueStore(std::unique_ptr<TStorePersistent> item);
    void QueueLoad(std::unique_ptr<TLoadPersistent> item);
    void FlushPending();
    void ClearWalk();
    void KeepUnread(TStorageFactory& factory, QByteArray rest);
    void WriteUnread(TStorageFactory& factory, TValueWriter& writer);
    std::vector<std::unique_ptr<TStorePersistent>> pendingStore_;
    std::vector<std::unique_ptr<TLoadPersistent>> pendingLoad_;
    QString fileName_;
};

// Raises EOleSysError for a failing container call; what names the element concerned.
void StorageCheck(HRESULT hr, const QString& what = {});

// The class reference of factory class F. F needs the constructor of TStorageFactory; a static
// F::FreeInstance(void*) is used to free a root object of an abandoned load.
template <class F> struct TFactoryClassHolder {
    static std::unique_ptr<TStorageFactory> Make(TStorageController* controller, void* parent,
                                                 const ComPtr<IStorage>& parentStorage,
                                                 const QString& groupName) {
        std::unique_ptr<TStorageFactory> factory =
            std::make_unique<F>(controller, parent, parentStorage, groupName);
        factory->classType_ = &Info;
        factory->AfterConstruction();
        return factory;
    }
    static void Free(void* instance) {
        if constexpr (requires { F::FreeInstance(instance); })
            F::FreeInstance(instance);
    }
    static inline const TStorageFactoryClassInfo Info{typeid(F).name(), &Make, &Free};
};

template <class F> TStorageFactoryClass FactoryClassOf() {
    return &TFactoryClassHolder<F>::Info;
}

// The class T among objects handed to the framework as pointers to Base.
template <class T, class Base> TObjectClass ObjectClassOf() {
    static const TObjectClassInfo info{typeid(T).name(), [](const void* instance) {
                                           return dynamic_cast<const T*>(
                                                      static_cast<const Base*>(instance)) != nullptr;
                                       }};
    return &info;
}

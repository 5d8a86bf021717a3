/*
 * Writes a tree of objects into a compound file and reads it back, one factory per object, without
 * recursion. A factory either writes its object as a single stream named after it, or turns
 * aggregate: a storage of that name holding a "Properties" stream, sub-streams and child groups.
 * Hooks such as StoreChild, LoadChild and LoadGroup only queue items. The controller pops items
 * from the back of a queue and keeps a stack of factories, whose Instance must match each item's
 * Parent. TVirtualStorageFactory prefixes a producer index and forwards to a delegate, while bytes
 * a record held beyond what its reader took are kept and written back only if the object is
 * unchanged.
 */
#include "document/StorageFramework.h"

#include "base/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// STGM_CREATE replaces an existing element of the same name, so storing over an element rewrites
// it rather than failing.
constexpr DWORD kCreateMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE; // 0x1011
constexpr DWORD kOpenMode = STGM_READ | STGM_SHARE_EXCLUSIVE;                  // 0x10

const QString kPropertiesName = QStringLiteral("Properties");

ComPtr<IStorage> NewStorage(IStorage* in, const QString& name) {
    ComPtr<IStorage> out;
    StorageCheck(in->CreateStorage(name, kCreateMode, out), QStringLiteral("Storage \"%1\"").arg(name));
    return out;
}

ComPtr<IStream> NewStream(IStorage* in, const QString& name) {
    ComPtr<IStream> out;
    StorageCheck(in->CreateStream(name, kCreateMode, out), QStringLiteral("Stream \"%1\"").arg(name));
    return out;
}

// Only names that LoadGroup reads back pass: "Item_12" and "item_3" pass, while "Item_", "Item_1a"
// and "Items" do not.
bool IsMemberName(const QString& name) {
    static const QLatin1String prefix("Item_");
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9'))
            return false;
    return true;
}

// The record of the object factory stands for, as this build writes it.
QByteArray RecordValues(TStorageFactory& factory) {
    ComPtr<IStream> stream = TMemoryStream::Create();
    {
        // The writer gets its own block so it is flushed and destroyed before the buffer's bytes
        // are copied out below.
        TValueWriter writer(stream.Get());
        factory.WriteProperties(writer);
        writer.FlushBuffer();
    }
    const std::vector<std::uint8_t>& bytes = static_cast<TMemoryStream*>(stream.Get())->Data();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace

// Only failure codes raise; success codes such as S_FALSE pass through, which LoadGroup relies on
// to see the end of an enumeration.
void StorageCheck(HRESULT hr, const QString& what) {
    if (FAILED(hr))
        throw EOleSysError(hr, what);
}

// ------------------------------------------------------------------------------------------------

TStorageFactory::TStorageFactory(TStorageController* controller, void* parent, ComPtr<IStorage> parentStorage,
                                 QString groupName)
    : Controller(controller), Parent(parent), ParentStorage(std::move(parentStorage)),
      GroupName(std::move(groupName)), Storage(ParentStorage) {}

TStorageFactory::~TStorageFactory() = default;

// Resets every per-object field, so a spare factory reused by the controller starts clean; the
// object starts as a plain stream named Name in storage, and the parent argument is not used.
void TStorageFactory::InitStore(const QString& name, void* instance, void*, const ComPtr<IStorage>& storage) {
    Storage = storage;
    Aggregate = false;
    Name = name;
    Instance = instance;
    ChildStorage.Reset();
    ChildGroupName.clear();
    ChildFactoryClass = nullptr;
}

// Swaps the working storage for a new sub-storage named Name inside it; calling it a second time
// would nest yet another storage, which is why the callers test Aggregate first.
void TStorageFactory::MakeAggregate() {
    Storage = NewStorage(Storage.Get(), Name);
    Aggregate = true;
}

ComPtr<IStream> TStorageFactory::CreatePropertiesStream() {
    return NewStream(Storage.Get(), Aggregate ? kPropertiesName : Name);
}

// With Name "Layer" and streamName "Data": a plain object gets "Layer_Data" beside its "Layer"
// stream, while an aggregate gets "Data" inside its "Layer" storage.
ComPtr<IStream> TStorageFactory::CreateSubStream(const QString& streamName) {
    return NewStream(Storage.Get(), Aggregate ? streamName : Name + QStringLiteral("_") + streamName);
}

// Instance stays null here until ReadProperties sets it; LoadRoot treats a factory still without
// an Instance after reading as having produced nothing.
void TStorageFactory::InitLoad(const QString& name, void* parent, const ComPtr<IStorage>& storage) {
    // The base behaviour only: a collection's InitStore would look for a producer of nothing.
    TStorageFactory::InitStore(name, nullptr, parent, storage);
}

ComPtr<IStream> TStorageFactory::OpenPropertiesStream() {
    ComPtr<IStream> stream;
    const HRESULT hr = Storage->OpenStream(Name, kOpenMode, stream);
    if (SUCCEEDED(hr))
        return stream;
    // Not a stream: the object has children and keeps its record inside its own storage.
    if (hr != STG_E_FILENOTFOUND)
        StorageCheck(hr, QStringLiteral("Stream \"%1\"").arg(Name));
    ComPtr<IStorage> own;
    StorageCheck(Storage->OpenStorage(Name, kOpenMode, own), QStringLiteral("Element \"%1\"").arg(Name));
    StorageCheck(own->OpenStream(kPropertiesName, kOpenMode, stream),
                 QStringLiteral("Stream \"%1/%2\"").arg(Name, kPropertiesName));
    // Switching Storage here makes later OpenSubStream, LoadChild and LoadGroup calls look inside
    // the object's own storage, matching how it was written.
    Storage = own;
    Aggregate = true;
    return stream;
}

// Uses the same naming rule as CreateSubStream, and raises when the stream is absent.
ComPtr<IStream> TStorageFactory::OpenSubStream(const QString& streamName) {
    const QString name = Aggregate ? streamName : Name + QStringLiteral("_") + streamName;
    ComPtr<IStream> stream;
    StorageCheck(Storage->OpenStream(name, kOpenMode, stream), QStringLiteral("Stream \"%1\"").arg(name));
    return stream;
}

// Any failure yields null, not only a missing element.
ComPtr<IStream> TStorageFactory::OpenSubStreamIfAny(const QString& streamName) {
    const QString name = Aggregate ? streamName : Name + QStringLiteral("_") + streamName;
    ComPtr<IStream> stream;
    if (FAILED(Storage->OpenStream(name, kOpenMode, stream)))
        return {};
    return stream;
}

// Children stored after this go into a new storage named groupName; an empty name puts them
// straight into the object's own storage. ChildStorage stays in force until the next BeginGroup or
// InitStore, since EndGroup does nothing.
void TStorageFactory::BeginGroup(const QString& groupName, TStorageFactoryClass defaultFactoryClass) {
    if (!Aggregate)
        MakeAggregate();
    ChildGroupName = groupName;
    if (!groupName.isEmpty())
        ChildStorage = NewStorage(Storage.Get(), groupName);
    else
        ChildStorage.Reset();
    ChildFactoryClass = defaultFactoryClass;
}

// Nothing is written here: the item waits in the controller's pending list until the hook returns.
// Its Parent is this factory's Instance, which is how the walk finds this factory on its stack.
// Members meant for LoadGroup must be named "Item_" plus digits.
void TStorageFactory::StoreChild(const QString& childName, void* child, TStorageFactoryClass factoryClass) {
    if (!Aggregate)
        MakeAggregate();
    const ComPtr<IStorage>& storage = ChildStorage ? ChildStorage : Storage;
    TStorageFactoryClass cls = factoryClass ? factoryClass : ChildFactoryClass;
    if (!cls)
        throw EInvalidOperation(QStringLiteral("Not defined class factory"));
    auto item = std::make_unique<TStorePersistent>();
    item->Name = childName;
    item->Instance = child;
    item->Parent = Instance;
    item->Storage = storage;
    item->GroupName = ChildGroupName;
    item->FactoryClass = cls;
    Controller->QueueStore(std::move(item));
}

// The child is looked up in Storage, which is the object's own storage only after
// OpenPropertiesStream found an aggregate.
void TStorageFactory::LoadChild(const QString& childName, TStorageFactoryClass factoryClass,
                                TLoadTarget target) {
    auto item = std::make_unique<TLoadPersistent>();
    item->Name = childName;
    item->Target = std::move(target);
    item->Parent = Instance;
    item->Storage = Storage;
    item->FactoryClass = factoryClass;
    Controller->QueueLoad(std::move(item));
}

// Only possible after OpenPropertiesStream switched to the object's own storage, where the group
// is a sub-storage.
void TStorageFactory::LoadGroup(TStorageFactoryClass factoryClass, const QString& groupName) {
    if (!Aggregate)
        throw EInvalidOperation(QStringLiteral("Role is in none aggregate"));
    StorageCheck(Storage->OpenStorage(groupName, kOpenMode, ChildStorage),
                 QStringLiteral("Storage \"%1\"").arg(groupName));
    ComPtr<IEnumElements> elements;
    StorageCheck(ChildStorage->EnumElements(elements), QStringLiteral("Storage \"%1\"").arg(groupName));
    TStorageElement element;
    for (;;) {
        const HRESULT hr = elements->Next(element);
        StorageCheck(hr, QStringLiteral("Storage \"%1\"").arg(groupName));
        // Next returns S_FALSE when no elements remain; that passes StorageCheck and ends the loop
        // here.
        if (hr != S_OK)
            break;
        // Members are "Item_0", "Item_1", ...; anything else in a group is another writer's and is
        // never opened (element names compare without regard to case, as the container does).
        if (!IsMemberName(element.Name))
            continue;
        // Group members get no Target, so the walk itself hands their objects to no one.
        auto item = std::make_unique<TLoadPersistent>();
        item->Name = std::move(element.Name);
        item->Parent = Instance;
        item->Storage = ChildStorage;
        item->GroupName = groupName;
        item->FactoryClass = factoryClass;
        Controller->QueueLoad(std::move(item));
    }
}

// ------------------------------------------------------------------------------------------------

TVirtualStorageFactory::~TVirtualStorageFactory() = default;

// Indexes follow registration order: the third call returns 2.
int TVirtualStorageFactory::AddProducer(TObjectClass objectClass, TStorageFactoryClass factoryClass) {
    Producers.push_back(std::make_unique<TFactoryProducer>(TFactoryProducer{objectClass, factoryClass}));
    return static_cast<int>(Producers.size()) - 1;
}

// The old delegate is destroyed before the new one is made, which is built with this factory's own
// construction arguments.
void TVirtualStorageFactory::UseProducer(int index) {
    Delegate.reset();
    ProducerIndex = index;
    Delegate = Producers[static_cast<std::size_t>(index)]->FactoryClass->Create(Controller, Parent,
                                                                                ParentStorage, GroupName);
}

void TVirtualStorageFactory::InitStore(const QString& name, void* instance, void* parent,
                                       const ComPtr<IStorage>& storage) {
    TStorageFactory::InitStore(name, instance, parent, storage);
    int found = -1;
    // The last matching registration wins, so a more specific class registered later takes over.
    for (int i = static_cast<int>(Producers.size()) - 1; i >= 0; --i)
        if (Producers[static_cast<std::size_t>(i)]->ObjectClass->IsInstance(instance)) {
            found = i;
            break;
        }
    if (found < 0) {
        Delegate.reset();
        ProducerIndex = -1;
        // Writing such an object would lose it silently; nothing we store is meant to be like that.
        throw EInvalidOperation(QStringLiteral("Not registered object class"));
    }
    // Consecutive objects of the same producer keep one delegate instead of building a new one
    // each time.
    if (found != ProducerIndex)
        UseProducer(found);
    Delegate->InitStore(name, instance, parent, storage);
}

ComPtr<IStream> TVirtualStorageFactory::CreatePropertiesStream() {
    return Delegate->CreatePropertiesStream();
}

void TVirtualStorageFactory::StoreChildren() {
    Delegate->StoreChildren();
}

// The record starts with the producer index, for example 1, followed by the delegate's record in
// the same stream, which the delegate's CreatePropertiesStream named.
void TVirtualStorageFactory::WriteProperties(TValueWriter& writer) {
    writer.WriteInteger(ProducerIndex);
    Delegate->WriteProperties(writer);
}

// A negative index always fails. Otherwise the delegate is rebuilt only when the index differs
// from the current one, and an index past the last producer raises EListError.
void TVirtualStorageFactory::ReadProperties(TValueReader& reader) {
    const std::int32_t index = reader.ReadInteger();
    if (index < 0 || index != ProducerIndex) {
        if (index < 0 || static_cast<std::size_t>(index) >= Producers.size())
            throw EListError(index);
        UseProducer(index);
    }
    if (!Delegate)
        return;
    // The delegate starts from the parent storage. If this factory already moved into the object's
    // own storage while opening the record, the delegate is put in the same aggregate mode so its
    // sub-streams and groups resolve there.
    Delegate->InitLoad(Name, Parent, ParentStorage);
    if (Aggregate || Storage.Get() != ParentStorage.Get()) {
        Delegate->Aggregate = true;
        Delegate->Storage = Storage;
    }
    Delegate->ReadProperties(reader);
    // The controller matches children's Parent against this factory's Instance, so it has to be
    // the delegate's object.
    Instance = Delegate->Instance;
}

// Without a delegate there is nothing to load or finish.
void TVirtualStorageFactory::LoadChildren() {
    if (Delegate)
        Delegate->LoadChildren();
}

void TVirtualStorageFactory::LoadFinished() {
    if (Delegate)
        Delegate->LoadFinished();
}

// ------------------------------------------------------------------------------------------------

TStorageController::TStorageController() = default;

TStorageController::~TStorageController() = default;

namespace {

// One sentence of what happened to which file, and what the user can do about it.
QString FileFaultText(HRESULT Code, const QString& FileName, QString Detail, bool Writing) {
    const QString file = QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(FileName));
    // Trailing periods go because each message template adds its own.
    while (Detail.endsWith(QLatin1Char('.')))
        Detail.chop(1);
    // The reason goes on after a colon, so it starts in lower case (names and numbers stay).
    if (Detail.size() > 1 && Detail[0].isUpper() && Detail[1].isLower())
        Detail[0] = Detail[0].toLower();
    if (Writing) {
        // Only a missing parent folder gets the folder message. A path error on an existing folder
        // falls through to the general text, and an empty detail uses the system's text for the
        // code.
        if (Code == STG_E_PATHNOTFOUND && !QFileInfo(QFileInfo(FileName).path()).isDir())
            return QCoreApplication::translate(
                       "Zarvello", "%1 cannot be saved: the folder %2 does not exist. Choose another folder.")
                .arg(file,
                     QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(QFileInfo(FileName).path())));
        return Detail.isEmpty()
                   ? OleErrorText(Code, file)
                   : QCoreApplication::translate("Zarvello", "%1 cannot be saved: %2.").arg(file, Detail);
    }
    switch (Code) {
    // Both not-found codes give the same message and drop Detail.
    case STG_E_FILENOTFOUND:
    case STG_E_PATHNOTFOUND:
        return QCoreApplication::translate("Zarvello",
                                           "%1 does not exist: it may have been moved, renamed or deleted.")
            .arg(file);
    case STG_E_INVALIDHEADER:
        return QCoreApplication::translate("Zarvello", "%1 is not a Zarvello file: %2.").arg(file, Detail);
    case STG_E_DOCFILECORRUPT:
        return QCoreApplication::translate(
                   "Zarvello",
                   "%1 is damaged and cannot be opened: %2. Open a copy saved earlier, if you have one.")
            .arg(file, Detail);
    default:
        return Detail.isEmpty()
                   ? OleErrorText(Code, file)
                   : QCoreApplication::translate("Zarvello", "%1 cannot be opened: %2.").arg(file, Detail);
    }
}

} // namespace

// The previous document is released first. On failure Storage stays null, so StoreRoot raises "No
// document is open", and fileName_ keeps its old value.
void TStorageController::CreateDocument(const QString& fileName) {
    Storage.Reset();
    QString detail;
    const HRESULT hr = CreateCompoundFile(fileName, kCreateMode, Storage, &detail);
    if (FAILED(hr))
        throw EOleSysError::Told(hr, FileFaultText(hr, fileName, detail, true));
    fileName_ = fileName;
}

void TStorageController::OpenDocument(const QString& fileName) {
    Storage.Reset();
    QString detail;
    const HRESULT hr = OpenCompoundFile(fileName, kOpenMode, Storage, &detail);
    if (FAILED(hr))
        throw EOleSysError::Told(hr, FileFaultText(hr, fileName, detail, false));
    fileName_ = fileName;
}

// fileName_ is left as it was, and the error carries the raw detail instead of a file message.
void TStorageController::OpenDocumentBytes(const QByteArray& bytes) {
    Storage.Reset();
    QString detail;
    const HRESULT hr = OpenCompoundBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size()), Storage, &detail);
    if (FAILED(hr))
        throw EOleSysError(hr, detail);
}

// Every item a hook queues goes to the same insertion position, so each one pushes the ones queued
// before it towards the end, where the walk takes items from. Inserting them one by one would move
// the earlier ones every time; keeping them aside and putting them in place reversed once the hook
// returns gives the same queue in linear time, which matters for groups of many thousand members.
void TStorageController::QueueStore(std::unique_ptr<TStorePersistent> item) {
    pendingStore_.push_back(std::move(item));
}

void TStorageController::QueueLoad(std::unique_ptr<TLoadPersistent> item) {
    pendingLoad_.push_back(std::move(item));
}

// Pending items are inserted reversed, so the first one queued ends nearest the back and is popped
// first. For example, a queue [x] with insert position 1 and pending [a, b] becomes [x, b, a],
// which is walked as a, b, x. The clamp keeps the position inside the queue.
void TStorageController::FlushPending() {
    if (!pendingStore_.empty()) {
        const auto pos =
            StoreQueue.begin() + std::clamp<std::ptrdiff_t>(StoreInsertPos, 0, std::ssize(StoreQueue));
        StoreQueue.insert(pos, std::make_move_iterator(pendingStore_.rbegin()),
                          std::make_move_iterator(pendingStore_.rend()));
        pendingStore_.clear();
    }
    if (!pendingLoad_.empty()) {
        const auto pos =
            LoadQueue.begin() + std::clamp<std::ptrdiff_t>(LoadInsertPos, 0, std::ssize(LoadQueue));
        LoadQueue.insert(pos, std::make_move_iterator(pendingLoad_.rbegin()),
                         std::make_move_iterator(pendingLoad_.rend()));
        pendingLoad_.clear();
    }
}

// Every record with leftover bytes is counted, even when its object has no slot. The slot also
// keeps the object's values as they serialise right after loading, so a later store can tell
// whether the object has changed.
void TStorageController::KeepUnread(TStorageFactory& factory, QByteArray rest) {
    ++UnreadRecords;
    if (TUnreadBytes* slot = factory.UnreadSlot()) {
        slot->Values = RecordValues(factory);
        slot->Tail = std::move(rest);
    }
}

void TStorageController::WriteUnread(TStorageFactory& factory, TValueWriter& writer) {
    TUnreadBytes* slot = factory.UnreadSlot();
    if (!slot || slot->Tail.isEmpty())
        return;
    // The kept tail follows the current record only if the object still serialises to exactly the
    // bytes seen at load time.
    if (RecordValues(factory) == slot->Values) {
        writer.WriteRaw(slot->Tail.constData(), std::size_t(slot->Tail.size()));
        return;
    }
    // The object changed: what was kept may describe it as it was. It goes, and is said once.
    *slot = {};
    ++DroppedRecords;
}

// Called at the start and end of each walk and from the cleanup guards, so an exception leaves no
// queued items or factories behind.
void TStorageController::ClearWalk() {
    pendingStore_.clear();
    pendingLoad_.clear();
    StoreQueue.clear();
    LoadQueue.clear();
    // Children first: a delegate may still refer to its owner's storages.
    while (!StoreStack.empty())
        StoreStack.pop_back();
    while (!LoadStack.empty())
        LoadStack.pop_back();
}

namespace {

// The spare factory is reused when it is of the item's class and works in the item's storage.
template <class Item>
std::unique_ptr<TStorageFactory> ObtainFactory(std::unique_ptr<TStorageFactory>& spare, const Item& item,
                                               TStorageController* controller) {
    // Reusing a spare spares building a factory for every member of a long group; InitStore or
    // InitLoad then reset its per-object fields.
    if (spare && spare->ClassType() == item.FactoryClass && spare->ParentStorage.Get() == item.Storage.Get())
        return std::move(spare);
    spare.reset();
    if (!item.FactoryClass)
        throw EInvalidOperation(QStringLiteral("Not defined class factory"));
    return item.FactoryClass->Create(controller, item.Parent, item.Storage, item.GroupName);
}

} // namespace

void TStorageController::StoreRoot(const QString& rootName, void* instance,
                                   TStorageFactoryClass factoryClass) {
    if (!Storage)
        throw EInvalidOperation(QStringLiteral("No document is open"));
    // When any step throws, the guard empties the walk and Commit below is never reached.
    struct TCleanup {
        TStorageController* c;
        ~TCleanup() { c->ClearWalk(); }
    } cleanup{this};
    ClearWalk();
    DroppedRecords = 0;
    auto root = std::make_unique<TStorePersistent>();
    root->Name = rootName;
    root->Instance = instance;
    root->Storage = Storage;
    root->FactoryClass = factoryClass;
    StoreQueue.push_back(std::move(root));
    std::unique_ptr<TStorageFactory> spare;
    while (!StoreQueue.empty()) {
        std::unique_ptr<TStorePersistent> item = std::move(StoreQueue.back());
        StoreQueue.pop_back();
        // Factories of finished subtrees are popped until the item's parent is on top; the last
        // one popped becomes the spare. For example, with the stack [root, A] and an item whose
        // parent is root, A is popped.
        while (!StoreStack.empty() && StoreStack.back()->Instance != item->Parent) {
            spare = std::move(StoreStack.back());
            StoreStack.pop_back();
        }
        // Only the root has no parent, so a non-root item with an empty stack points at an object
        // not on the stack.
        if (StoreStack.empty() && item->Parent)
            throw EInvalidOperation(QStringLiteral("Invalid object in store queue"));
        std::unique_ptr<TStorageFactory> factory = ObtainFactory(spare, *item, this);
        factory->InitStore(item->Name, item->Instance, item->Parent, item->Storage);
        item.reset();
        StoreStack.push_back(std::move(factory));
        TStorageFactory* current = StoreStack.back().get();
        // Children queued by StoreChildren land right behind the current end, so they are walked
        // next, depth first.
        StoreInsertPos = static_cast<int>(StoreQueue.size());
        current->StoreChildren();
        FlushPending();
        // The record is written only after StoreChildren, because BeginGroup or StoreChild may
        // have made the object aggregate, which changes where CreatePropertiesStream puts its
        // stream.
        ComPtr<IStream> stream = current->CreatePropertiesStream();
        TValueWriter writer(stream.Get());
        current->WriteProperties(writer);
        WriteUnread(*current, writer);
        writer.FlushBuffer();
        // Picks up items queued while the record was written.
        FlushPending();
    }
    spare.reset();
    ClearWalk();
    // The file takes the place of the old one only now that every record is written.
    StorageCheck(Storage->Commit(), fileName_);
}

void* TStorageController::LoadRoot(const QString& rootName, TStorageFactoryClass factoryClass) {
    if (!Storage)
        throw EInvalidOperation(QStringLiteral("No document is open"));
    void* result = nullptr;
    // If the load fails after the root was handed over, the guard frees it through the factory
    // class's FreeInstance, when there is one.
    struct TCleanup {
        TStorageController* c;
        void*& result;
        TStorageFactoryClass cls;
        ~TCleanup() {
            c->ClearWalk();
            if (result && cls && cls->FreeInstance)
                cls->FreeInstance(result);
        }
    } cleanup{this, result, factoryClass};
    ClearWalk();
    UnreadRecords = 0;
    auto root = std::make_unique<TLoadPersistent>();
    root->Name = rootName;
    root->Target = [&result](void* instance) { result = instance; };
    root->Storage = Storage;
    root->FactoryClass = factoryClass;
    LoadQueue.push_back(std::move(root));
    std::unique_ptr<TStorageFactory> spare;
    // A factory is finished only when it leaves the stack, which is after all of its children have
    // been loaded; it then becomes the spare.
    auto retire = [&spare](std::unique_ptr<TStorageFactory> factory) {
        factory->LoadFinished();
        spare = std::move(factory);
    };
    while (!LoadQueue.empty()) {
        std::unique_ptr<TLoadPersistent> item = std::move(LoadQueue.back());
        LoadQueue.pop_back();
        while (!LoadStack.empty() && LoadStack.back()->Instance != item->Parent) {
            std::unique_ptr<TStorageFactory> popped = std::move(LoadStack.back());
            LoadStack.pop_back();
            retire(std::move(popped));
        }
        if (LoadStack.empty() && item->Parent)
            throw EInvalidOperation(QStringLiteral("Invalid object in loading queue"));
        std::unique_ptr<TStorageFactory> factory = ObtainFactory(spare, *item, this);
        factory->InitLoad(item->Name, item->Parent, item->Storage);
        TLoadTarget target = std::move(item->Target);
        item.reset();
        if (ComPtr<IStream> stream = factory->OpenPropertiesStream()) {
            TValueReader reader(stream.Get());
            factory->ReadProperties(reader);
            // A record ends where its reader stops: what follows is passed over, and kept.
            if (factory->Instance && reader.Remaining() > 0)
                KeepUnread(*factory, reader.ReadRest());
        }
        FlushPending();
        // A factory that built no object is not pushed, so no later item can name it as a parent.
        if (!factory->Instance) {
            spare = std::move(factory);
            continue;
        }
        // The target receives the object before its children are loaded.
        if (target)
            target(factory->Instance);
        LoadStack.push_back(std::move(factory));
        LoadInsertPos = static_cast<int>(LoadQueue.size());
        LoadStack.back()->LoadChildren();
        FlushPending();
    }
    spare.reset();
    // The factories still on the stack finish deepest first, and the root last.
    while (!LoadStack.empty()) {
        std::unique_ptr<TStorageFactory> popped = std::move(LoadStack.back());
        LoadStack.pop_back();
        popped->LoadFinished();
    }
    ClearWalk();
    // Clearing result stops the cleanup guard from freeing the object now handed to the caller.
    return std::exchange(result, nullptr);
}

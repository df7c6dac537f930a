// A player that refuses the address: Open shows the error and does not list the path.
// The real control cannot be made to refuse a plain file path, so a stand-in takes its class id.
#include "platform/com/ClassRegistry.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MessageBoxAnswer.h"
#include "ui/Unit1.h"
#include <QtTest>

namespace {
// Stands in for the player control behind three COM interfaces, accepting everything except a
// property write, which fails with E_FAIL. The test registers Create under the player's class id
// before the main window starts, so that the form gets this object. Opening a file then runs into
// the failed write, and the test checks the write count, the error box and the empty list.
class RefusingPlayer final : public IOleObject, public IPersistStreamInit, public IWMPCore {
public:
    // Static because the test never holds the instance that the form created.
    static inline int urlWrites = 0;

    static HRESULT Create(const IID& iid, void** object)
    {
        auto* p = new RefusingPlayer;
        // The new object starts with one reference. Success adds the caller's, and the Release
        // below leaves just that one; on failure the same Release brings the count to zero and
        // deletes the object.
        const HRESULT hr = p->QueryInterface(iid, object);
        p->Release();
        return hr;
    }

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        // The casts matter, as each interface may lie at its own address inside the object.
        // IUnknown is answered through the same base each time, which COM requires for comparing
        // identities.
        if (iid == IUnknown::iid || iid == IOleObject::iid)
            *object = static_cast<IOleObject*>(this);
        else if (iid == IPersistStreamInit::iid)
            *object = static_cast<IPersistStreamInit*>(this);
        else if (iid == IDispatch::iid || iid == IWMPCore::iid)
            *object = static_cast<IWMPCore*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override
    {
        // The count is copied first because refs_ may not be read after delete this.
        const auto left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT Load(std::span<const std::byte>) override { return S_OK; }
    HRESULT InPlaceActivate(QWidget*) override { return S_OK; }
    // Counts the attempt, then fails, whichever property is written.
    HRESULT PutProperty(DISPID, const std::u16string&) override { return ++urlWrites, E_FAIL; }
    HRESULT close() override { return S_OK; }

private:
    std::uint32_t refs_ = 1;
};
}

class RefusedUrlTest : public QObject {
    Q_OBJECT

private slots:
    void openShowsTheErrorAndListsNothing()
    {
        CoRegisterClass(CLSID_WindowsMediaPlayer, &RefusingPlayer::Create);
        testmedia::StartMainWindow();

        QTemporaryFile file;
        QVERIFY(file.open());
        testmedia::MessageBoxAnswerer boxes;
        testmedia::OpenThroughMenu(file.fileName());

        // Exactly one write: the refused address is not tried again.
        QCOMPARE(RefusingPlayer::urlWrites, 1);
        QCOMPARE(boxes.Boxes().size(), 1u);
        QCOMPARE(boxes.Boxes().front().text, QString("Unspecified error."));
        QCOMPARE(boxes.Boxes().front().title, QString("Kavrel"));
        // TForm1::OpenFile sets the URL before it adds the path, so the exception from the failed
        // write skips the list.
        QCOMPARE(Form1->list->Items().Count(), 0);
    }
};

QTEST_MAIN(RefusedUrlTest)
#include "tst_refused_url.moc"

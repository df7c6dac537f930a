// Reading window descriptions: the program's own, and broken ones that must fail naming the fault.
#include "platform/vcl/Description.h"
#include "platform/vcl/Reader.h"
#include "ui/Unit1.h"
#include <QAction>
#include <QFile>
#include <QtTest>

namespace {
// `levels` objects, each inside the one before.
QString Nested(int levels)
{
    // Nested(2) gives two opening lines followed by two end lines. The objects share one name,
    // which is enough for parsing, where no form is involved.
    return QString("object box: TListBox\n").repeated(levels) + QString("end\n").repeated(levels);
}

// The program's window description, as the form reads it.
DescribedObject ProgramDescription()
{
    QFile resource(":/TFORM1");
    // An unreadable resource gives an object without children, and the comparison with the form's
    // component names then fails.
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = resource.readAll();
    return ParseDescription(std::string_view(text.constData(), text.size()));
}

// The names of the objects inside `object`, each followed by those inside it.
QStringList ObjectsOf(const DescribedObject& object)
{
    QStringList names;
    // Depth first, parent before child: if the object holds B and D, and B holds C, the result is
    // B, C, D. The object passed in is not named itself.
    for (const DescribedObject& child : object.children)
        names << QString::fromStdString(child.name) << ObjectsOf(child);
    return names;
}

// A small form for the broken descriptions. Its published names are the ones the rows use, so a
// row fails for its intended fault and not for a missing field.
class TTestForm : public TForm {
public:
    TListBox* box = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem* item = nullptr;
    TImageList* images = nullptr;
    void Clicked(TObject*) {}

    using TForm::TForm;
    const char* ClassName() const override { return "TTestForm"; }
    const PublishedTable& Published() const override
    {
        // Built on the first call and shared by all instances, which works because it holds
        // pointers to members, not to the fields of one form.
        static const PublishedTable table = PublishedTable::Builder<TTestForm>()
                                                .Field("box", &TTestForm::box)
                                                .Field("menu", &TTestForm::menu)
                                                .Field("item", &TTestForm::item)
                                                .Field("images", &TTestForm::images)
                                                .Method("Clicked", &TTestForm::Clicked);
        return table;
    }
};
}

class DescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application->Initialize();
    }

    // Every object of the program's description becomes a component of that name, in the
    // description's order, held by the published field of that name. Of the menu's items, those that
    // run a command have a handler; the menus' titles and the separator have none.
    void programWindowBuildsTwelveComponentsInOrder()
    {
        TForm1* form = nullptr;
        Application->CreateForm(form);
        QStringList names;
        for (int i = 0; i < form->ComponentCount(); ++i)
            names << QString::fromStdString(form->Components(i)->Name);
        QCOMPARE(names, ObjectsOf(ProgramDescription()));
        // The fixed number also guards the comparison above, which would pass if both lists were
        // empty.
        QCOMPARE(names.size(), 12);

        // Equal counts, together with the loop below finding a component for each field, show that
        // no component is left without a published field.
        QCOMPARE(int(form->Published().Fields().size()), form->ComponentCount());
        for (const auto& field : form->Published().Fields()) {
            TComponent* c = form->FindComponent(field.name);
            QVERIFY2(c && field.assign(*form, c), field.name.c_str()); // a component of the field's class
        }
        QStringList items;
        // Components of other classes give null from the cast and are passed over, leaving the
        // seven menu items in description order.
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* item = dynamic_cast<TMenuItem*>(form->Components(i)))
                items << (item->Action()->isSeparator() ? "-" : item->Action()->text()) + (item->OnClick ? " runs" : "");
        QCOMPARE(items, QStringList({"Меню", "Открыть runs", "Закрыть runs", "-", "Выйти runs", "Справка",
                                     "О программе runs"}));
        QVERIFY(form->list && form->OpenDialog1 && form->MainMenu1 && form->ImageList1);
        QVERIFY(form->list->OnDblClick);
        QCOMPARE(form->ImageList1->Count(), 10);
        // The description names these objects as text; comparing pointers shows that the names
        // were resolved to the very components built from it.
        QCOMPARE(form->Menu, form->MainMenu1);
        QCOMPARE(form->MainMenu1->Images, form->ImageList1);
        delete form;
    }

    void brokenDescriptionsFailNamingTheFault_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown class") << "object box: TNoSuchThing\nend"
                                       << "box (line 2): Class TNoSuchThing not found";
        QTest::newRow("unknown property") << "object box: TListBox\nBogus = 1\nend"
                                          << "box.Bogus (line 3): Property Bogus does not exist";
        QTest::newRow("unknown handler") << "object box: TListBox\nOnDblClick = Nowhere\nend"
                                         << "Method Nowhere not found";
        QTest::newRow("unknown field") << "object other: TListBox\nend" << "Field other not found";
        // The name box is published, but as a TListBox pointer, so the name matches and the class
        // does not.
        QTest::newRow("field of another class") << "object box: TOpenDialog\nend"
                                                << "Field box is not of class TOpenDialog";
        // References resolve after the whole description is read, yet fail at the property that made them.
        QTest::newRow("unknown reference") << "Menu = Missing" << "Test.Menu (line 2): Component Missing not found";
        QTest::newRow("reference of another class") << "Menu = box\nobject box: TListBox\nend"
                                                    << "Test.Menu (line 2): box is not a menu";
        QTest::newRow("nested reference of another class")
            << "object menu: TMainMenu\nobject item: TMenuItem\nend\nImages = box\nend\nobject box: TListBox\nend"
            << "menu.Images (line 5): box is not an image list";
        QTest::newRow("value of another kind") << "object box: TListBox\nItemHeight = 'tall'\nend"
                                               << "an integer expected";
        QTest::newRow("unknown identifier") << "WindowState = wsHuge" << "Invalid property value wsHuge";
        QTest::newRow("unknown alignment") << "object box: TListBox\nAlign = alTop\nend"
                                           << "box.Align (line 3): Invalid property value alTop";
        QTest::newRow("item outside a menu") << "object item: TMenuItem\nend" << "Test cannot hold a TMenuItem";
        QTest::newRow("picture not there") << "object images: TImageList\nPictures = (':/glyphs/none')\nend"
                                           << "images.Pictures (line 3): Picture :/glyphs/none not found";
        // Unlike the row above, this picture is found; what is missing is a version in the 18 x 18
        // size that the list asks for.
        QTest::newRow("picture without the list's size")
            << "object images: TImageList\nWidth = 18\nHeight = 18\nPictures = (':/glyphs/door')\nend"
            << "Picture :/glyphs/door has no size of 18 x 18";
        QTest::newRow("icon not there") << "Icon = ':/NOICON'" << "Test.Icon (line 2): Icon :/NOICON not found";
        // The end added by the test closes box here, so Test stays open and the text runs out
        // where another name should follow.
        QTest::newRow("missing end") << "object box: TListBox\n" << "name expected";
        QTest::newRow("bad hex") << "object box: TListBox\nItemHeight = { 0G }\nend" << "hex digit expected";
        // Nesting far past any real window must fail as a read error, not exhaust the stack.
        QTest::newRow("objects nested too deep") << Nested(100000) << "line 65: objects nested deeper than 64";
    }

    void brokenDescriptionsFailNamingTheFault()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        // A new form for each row, because a failed read may leave components behind that would
        // disturb the next one.
        TTestForm form(nullptr);
        const std::string text = "object Test: TTestForm\n" + body.toStdString() + "\nend\n";
        try {
            // Parsing and reading sit in one try, since a fault in the text and a fault against
            // the form must both arrive as EReadError; an exception of another type fails the
            // test.
            TReader(form).Read(ParseDescription(text), form.ClassName());
            QFAIL("the description was accepted");
        } catch (const EReadError& e) {
            // Rows state just the part of the message that matters, hence contains and not
            // equality.
            QVERIFY2(QString::fromStdString(e.Message).contains(expected), e.Message.c_str());
        }
    }

    void rootOfAnotherClassIsRejected()
    {
        // The description is well formed, but its root is a TForm1 while the reader is told to
        // expect TTestForm.
        TTestForm form(nullptr);
        QVERIFY_THROWS_EXCEPTION(EReadError,
                                 TReader(form).Read(ParseDescription("object F: TForm1\nend"), "TTestForm"));
    }

    void nestingUpToTheLimitParses()
    {
        const DescribedObject root = ParseDescription(("object Test: TTestForm\n" + Nested(63) + "end").toStdString());
        int depth = 1;
        // Following the first child is enough, as each object here holds at most one.
        for (const DescribedObject* o = &root; !o->children.empty(); o = &o->children.front())
            ++depth;
        QCOMPARE(depth, 64);
    }

    void valuesParseAsWritten()
    {
        // One property for each kind of value. The doubled apostrophe stands for a single one, the
        // hex digits continue over a line break as 00 ff 10, and the list separates its strings by
        // line breaks without commas.
        const DescribedObject d = ParseDescription(
            "object A: TX\n N = -11\n S = 'it''s Меню'\n I = alClient\n E = []\n"
            " F = [a, b]\n B = {00ff\n 10}\n L = (\n 'x'\n 'y')\nend");
        // Checked first because the lines below index up to 6.
        QCOMPARE(d.properties.size(), 7u);
        QCOMPARE(d.properties[0].value.AsInt(), -11);
        QCOMPARE(d.properties[1].value.AsString(), std::string("it's Меню"));
        QCOMPARE(d.properties[2].value.AsIdent(), std::string("alClient"));
        // Empty brackets are a set without members, not a missing value.
        QVERIFY(d.properties[3].value.AsSet().empty());
        QCOMPARE(d.properties[4].value.AsSet(), (std::vector<std::string>{"a", "b"}));
        QCOMPARE(d.properties[5].value.AsBinary(),
                 (std::vector<std::byte>{std::byte{0}, std::byte{0xff}, std::byte{0x10}}));
        QCOMPARE(d.properties[6].value.AsList(), (std::vector<std::string>{"x", "y"}));
    }
};

QTEST_MAIN(DescriptionTest)
#include "tst_description.moc"

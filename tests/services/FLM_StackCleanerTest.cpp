// Stack frames in the runtime's symbol form rendered as readable signatures.
#include "services/FLM_StackCleaner.h"

#include <gtest/gtest.h>

using namespace FLM_StackCleaner;

TEST(FLM_StackCleanerTest, SymbolsBecomeSignatures) {
    struct Row {
        const char* symbol;
        // The full text expected from CleanMangledFunction, so spacing counts: parameters sit
        // inside "( " and " )", while an empty list is written "()".
        const char* line; // "" for a dropped frame
    };
    // The text between the first two percent signs is the return type and the text after them
    // holds the parameters, so "%%" gives a Sub and "%s%" a Function as string. A first parameter
    // that names the text before the first dot is left out: X.Y%%o<X> has no parameters, while the
    // two-part winScriptEditor.winScriptEditor is kept. In M.f, A2i4 becomes int32(,) and the &
    // before A1s makes that array byref.
    const Row rows[] = {
        {"Telvane.ReportBug%%o<Telvane>o<RuntimeException>", "Sub Telvane.ReportBug( RuntimeException )"},
        {"RTFUtilities.convertPNG%s%o<Picture>", "Function RTFUtilities.convertPNG( Picture ) as string"},
        {"RTFUtilities.hexToBinary%s%s", "Function RTFUtilities.hexToBinary( string ) as string"},
        {"FTDocument.setRTF%%o<FTDocument>s", "Sub FTDocument.setRTF( string )"},
        {"FLM_Preferences.=StringValue%%ss", "Sub FLM_Preferences.StringValue( string, assigns string )"},
        {"FLM_StackCleaner.$CleanStack%A1s%o<RuntimeException>",
         "Function FLM_StackCleaner.CleanStack( extends RuntimeException ) as string()"},
        {"Dictionary.*Constructor%%o<Dictionary>A1o<Pair>",
         "Sub Dictionary.Constructor( paramarray Pair() )"},
        {"_SystemClass.Gestalt%b%o<_SystemClass>s&i4",
         "Function _SystemClass.Gestalt( string, byref int32 ) as boolean"},
        {"winScriptEditor.winScriptEditor.BeginPrompting%%o<winScriptEditor.winScriptEditor>",
         "Sub winScriptEditor.winScriptEditor.BeginPrompting( winScriptEditor.winScriptEditor )"},
        {"X.Y%%o<X>", "Sub X.Y()"},
        {"App.#Open%%o<App>", "Event App.Open()"},
        {"M.f%f8%u2f4cA2i4&A1s", "Function M.f( uint16, single, color, int32(,), byref string() ) as double"},
        {"M.g%%ixpvte", "Sub M.g( int0 )"},
        {"M.h%%sA", "Sub M.h( string )"},
        {"M.k%%s&", "Sub M.k( string )"},
        {"M.$e%%", "Sub M.e()"},
        {"M.r%v%", "Sub M.r()"},
        {"M.extra%%s%ignored", "Sub M.extra( string )"},
        {"% main", ""},
        {"_Main", ""},
        {"_NewAppInstance", ""},
        {"Runtime._RuntimeRegisterAppObject%%o<Application>", ""},
        {"Runtime._RuntimeRun%%", ""},
        {"no marks at all", ""},
        {"One.mark%", ""},
    };
    // The rows carry no name, so the symbol is printed to tell which one failed.
    for (const Row& row : rows)
        EXPECT_EQ(CleanMangledFunction(QString::fromUtf8(row.symbol)).toStdString(), row.line) << row.symbol;
}

TEST(FLM_StackCleanerTest, CleanStackKeepsOrderAndDropsFrames) {
    // Two of the five frames are symbols with both percent signs and a dotted name; they must come
    // out in the order they went in.
    const QStringList frames = {"_Main", "A.b%%o<A>", "not a symbol", "C.d%s%", "% main"};
    EXPECT_EQ(CleanStack(frames), QStringList({"Sub A.b()", "Function C.d() as string"}));
    EXPECT_TRUE(CleanStack({}).isEmpty());
}

TEST(FLM_StackCleanerTest, ParseParamsRendersEachCode) {
    // The digit is a width in bytes and the output is in bits, so i4 reads int32.
    EXPECT_EQ(ParseParams("i1i2i4i8u1u8"),
              QStringList({"int8", "int16", "int32", "int64", "uint8", "uint64"}));
    EXPECT_EQ(ParseParams("A2i4&A1sb"), QStringList({"int32(,)", "byref string()", "boolean"}));
    // The width in f9 is not a known one: it adds no entry, and the s after it is still read.
    EXPECT_EQ(ParseParams("o<A.B>f9s"), QStringList({"A.B", "string"}));
    EXPECT_TRUE(ParseParams("").isEmpty());
}

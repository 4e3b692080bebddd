#pragma once
// The program's four file-type sets, made once at start-up (each accessor makes its set
// first when needed) and kept for the run.
#include "common/FileType.h"

namespace ImportFileTypes {
void _Initialize();
const FileType& pText();
const FileType& pTextRTF();
const FileType& pWord97();
const FileType& pWord2007();
// "text/plain;Rich Text Format (RTF);Word 97 Format (doc);Word 2007 Format (docx);"
QString All();
} // namespace ImportFileTypes

namespace TelvaneFileTypes {
void _Initialize();
const FileType& Telvane5Script();
} // namespace TelvaneFileTypes

namespace OrlentaFileTypes {
void _Initialize();
const FileType& Orlenta5Script();
} // namespace OrlentaFileTypes

namespace ImageFileTypes {
void _Initialize();
const FileType& pJpeg();
const FileType& pPng();
// "image/jpeg;image/png;"
QString All();
} // namespace ImageFileTypes

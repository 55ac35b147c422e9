// The project file: the product record, the image of the master project and the data
// of every filled layer, written field by field (little-endian) at fixed offsets, and
// a reader that checks a whole file before anything of it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "resources/get_inf.h"
#include "resources/texts.h"
#include "windows.h"

// The product record: product, string version, version (256 characters each), then
// the saved type.
#define PROJ_PRODUCT_SIZE 770
#define PROJ_SAVED_TYPE_OFFSET 768
#define PROJ_CURRENT_SUB_OFFSET (PROJ_PRODUCT_SIZE + 8)  // the master project's currentSubProject
// The master project's image and where the layer data starts.
#define PROJ_MASTER_SIZE 13116
#define PROJ_LAYERS_OFFSET (PROJ_PRODUCT_SIZE + PROJ_MASTER_SIZE)
// Parts of the image.
#define PROJ_LAYOUT_SIZE 788
#define PROJ_AREA_SIZE 74
#define PROJ_DOUBLERECT_SIZE 32
#define PROJ_SUBPROJECT_SIZE 80
// Layer records as stored.
#define PROJ_OBJECT_SIZE 4   // tagRKPattern, tagRKImg: obj_type, handle
#define PROJ_WMF_SIZE 14     // tagRKWmf, tagRKDib
#define PROJ_BORD_SIZE 12    // tagRKBord

// Messages of the project files (first product library).
#define KV_MSG_SAVE_CHANGES 120
#define KV_MSG_REPLACE 121
#define KV_MSG_DELETE 122
#define KV_MSG_OTHER_PRODUCT 123
#define KV_MSG_FILE_NOT_FOUND 202
#define KV_MSG_WRITE_FAILED 215
#define KV_MSG_TEXT_STORE_FAILED 216
#define KV_MSG_TEXT_READ_FAILED 217
#define KV_MSG_CREATE_FAILED 220
#define KV_MSG_PROJECT_DAMAGED 224

// One filled layer of a checked file: where its record lies and what it holds.
struct tagStoredLayer {
    int16_t sub;
    int16_t layer;
    int16_t card_type;
    size_t at;         // first byte of its record in the file
    size_t size;       // bytes of its record
    int16_t obj_type;  // kinds 4 and 8: the object's type; 0 otherwise
    BOOL hasObject;    // kinds 4 and 8: a 14-byte picture record follows
};

// A checked file: its product record, saved type, the master project image as
// stored (dataInfo words as the saving program had them) and its filled layers.
struct tagStoredProject {
    tagPRODUCTINFO product;
    int16_t saved_type;
    tagMasterProject image;
    std::vector<tagStoredLayer> layers;
};

// The stored form of the records.
void kvPackProduct(const tagPRODUCTINFO* info, int16_t saved_type, uint8_t* out);  // 770 bytes
void kvUnpackProduct(const uint8_t* in, tagPRODUCTINFO* info, int16_t* saved_type);
void kvPackMasterProject(const tagMasterProject* project, uint8_t* out);  // 13116 bytes
void kvUnpackMasterProject(const uint8_t* in, tagMasterProject* project);
// tagRKWmf and tagRKDib share their stored form (14 bytes); tagRKBord takes 12.
void kvPackWmf(const tagRKWmf* wmf, uint8_t* out);
void kvUnpackWmf(const uint8_t* in, tagRKWmf* wmf);
void kvPackBord(const tagRKBord* bord, uint8_t* out);
void kvUnpackBord(const uint8_t* in, tagRKBord* bord);

// The whole file of the master project as it is now, saved as `proj_type`. FALSE
// with the message to show (216 a text box could not be stored, 215 otherwise).
BOOL kvProjectToBytes(int16_t proj_type, std::vector<uint8_t>* out, int16_t* message);
// The same file of the master project for the design screen's history: every handle
// written as 1 (there is one) or 0 (none), so that the same project gives the same
// bytes and a record without its picture is told from one with it. FALSE when a
// text box cannot be stored.
BOOL kvProjectSnapshot(std::vector<uint8_t>* out);

// Checks a whole file: its length, the counts and indices of the image against their
// arrays, every filled layer's kind and record, every text block against its length,
// and nothing after the last record. FALSE with the message to show (217 a damaged
// text, 224 anything else); the product texts are left to the caller.
BOOL kvCheckProject(std::span<const uint8_t> bytes, tagStoredProject* out, int16_t* message);

/* A second, independent reader and writer of compound files for the tests.
 *   gsf_peer dump FILE    prints every element: "D path" for storages, "S path size fnv" for streams
 *   gsf_peer write FILE   writes the fixed tree the tests expect (see write_tree)
 */
#include <gsf/gsf.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* FNV-1a over n bytes, continuing from h, so hashing a stream piece by piece gives the same value
   as hashing it whole; the tests compute the same function for their expected lines. */
static unsigned fnv1a(const unsigned char* p, size_t n, unsigned h) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

/* Walks dir depth-first, building each path as prefix, slash and name, so top-level paths begin
   with "/" just as the tests' own dump does. */
static void dump(GsfInfile* dir, const char* prefix) {
    int n = gsf_infile_num_children(dir);
    for (int i = 0; i < n; ++i) {
        const char* name = gsf_infile_name_by_index(dir, i);
        GsfInput* child = gsf_infile_child_by_index(dir, i);
        char* path = g_strconcat(prefix, "/", name, NULL);
        /* A child that cannot be opened prints an "E" line, which never matches an expected line. */
        if (!child) {
            printf("E %s\n", path);
        } else if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
            printf("D %s\n", path);
            dump(GSF_INFILE(child), path);
        } else {
            gsf_off_t size = gsf_input_size(child);
            unsigned h = 2166136261u;
            gsf_off_t left = size;
            /* Reads at most 64 KiB at a time; the 300000-byte Image takes five reads. */
            while (left > 0) {
                size_t k = left > 65536 ? 65536 : (size_t)left;
                const guint8* data = gsf_input_read(child, k, NULL);
                if (!data) {
                    printf("E %s\n", path);
                    break;
                }
                h = fnv1a(data, k, h);
                left -= k;
            }
            /* Size in decimal and hash as eight lower-case hex digits, the same form StreamLine
               builds in the tests. */
            printf("S %s %lld %08x\n", path, (long long)size, h);
        }
        if (child)
            g_object_unref(child);
        g_free(path);
    }
}

/* Writes a stream whose byte i is i*31 + seed cut to 8 bits, the same bytes the tests' Pattern
   makes, so expected lines need no file. */
static void put(GsfOutfile* dir, const char* name, size_t size, unsigned seed) {
    GsfOutput* s = gsf_outfile_new_child(dir, name, FALSE);
    /* Allocates at least one byte so a zero-length stream still has a buffer. */
    unsigned char* data = malloc(size ? size : 1);
    for (size_t i = 0; i < size; ++i)
        data[i] = (unsigned char)(i * 31u + seed);
    gsf_output_write(s, size, data);
    gsf_output_close(s);
    g_object_unref(s);
    free(data);
}

/* Items are created out of order so that enumeration order cannot come from creation order. */
static void write_tree(GsfOutfile* root) {
    /* Project holds Properties, Items with Item_0 to Item_11, an empty storage, Image and the
       zero-length Nothing; Top sits at the root. */
    GsfOutfile* project = GSF_OUTFILE(gsf_outfile_new_child(root, "Project", TRUE));
    put(project, "Properties", 40, 1);
    GsfOutfile* items = GSF_OUTFILE(gsf_outfile_new_child(project, "Items", TRUE));
    /* Same creation order as MixedModel in the tests. */
    static const int order[12] = {11, 3, 0, 10, 7, 1, 9, 2, 8, 4, 6, 5};
    for (int k = 0; k < 12; ++k) {
        char name[32];
        snprintf(name, sizeof name, "Item_%d", order[k]);
        /* Sizes are 10 + 500 × index: Item_0 has 10 bytes and Item_11 has 5510. */
        put(items, name, 10 + order[k] * 500, order[k]);
    }
    /* Each storage is closed and released only after all of its children have been written. */
    gsf_output_close(GSF_OUTPUT(items));
    g_object_unref(items);
    GsfOutfile* empty = GSF_OUTFILE(gsf_outfile_new_child(project, "Empty", TRUE));
    gsf_output_close(GSF_OUTPUT(empty));
    g_object_unref(empty);
    put(project, "Image", 300000, 7);
    put(project, "Nothing", 0, 0);
    gsf_output_close(GSF_OUTPUT(project));
    g_object_unref(project);
    put(root, "Top", 4096, 9);
}

/* Exits with 2 for wrong usage or an unknown command, 1 when the file cannot be opened or read as
   a compound file, 0 otherwise; RunTool treats any nonzero status as failure. */
int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: gsf_peer dump|write FILE\n");
        return 2;
    }
    GError* err = NULL;
    if (strcmp(argv[1], "dump") == 0) {
        GsfInput* in = gsf_input_stdio_new(argv[2], &err);
        if (!in) {
            fprintf(stderr, "open: %s\n", err->message);
            return 1;
        }
        GsfInfile* ole = gsf_infile_msole_new(in, &err);
        if (!ole) {
            fprintf(stderr, "msole: %s\n", err->message);
            return 1;
        }
        dump(ole, "");
        g_object_unref(ole);
        g_object_unref(in);
        return 0;
    }
    if (strcmp(argv[1], "write") == 0) {
        GsfOutput* out = gsf_output_stdio_new(argv[2], &err);
        if (!out) {
            fprintf(stderr, "create: %s\n", err->message);
            return 1;
        }
        GsfOutfile* ole = gsf_outfile_msole_new(out);
        write_tree(ole);
        /* The compound file is closed before the output under it. */
        gsf_output_close(GSF_OUTPUT(ole));
        g_object_unref(ole);
        gsf_output_close(out);
        g_object_unref(out);
        return 0;
    }
    return 2;
}

/**
 * The global search: waits for a 300 ms pause in typing, then asks the service.
 * A failed search shows nothing; a late answer still replaces the shown results.
 */
import { writable, type Readable } from "svelte/store";
import { api } from "../api/request";

export const SEARCH_PAUSE_MS = 300;

export interface SearchAnswer {
  clients?: { uuid: string; fullname: string }[];
  workorders?: { uuid: string; worksheetId: string | number }[];
  invoices?: { uuid: string; invoiceId: string | number }[];
}

export interface SearchSection {
  /** Translation key of the title, used with the number of rows. */
  titleKey: "customer.title" | "workorder.title" | "invoice.title";
  rows: { href: string; label: string }[];
}

export function searchSections(answer: SearchAnswer): SearchSection[] {
  const sections: SearchSection[] = [
    {
      titleKey: "customer.title",
      rows: (answer.clients ?? []).map((row) => ({
        href: `#/customers/${row.uuid}`,
        label: row.fullname,
      })),
    },
    {
      titleKey: "workorder.title",
      rows: (answer.workorders ?? []).map((row) => ({
        href: `#/worksheets/${row.uuid}`,
        label: String(row.worksheetId),
      })),
    },
    {
      titleKey: "invoice.title",
      rows: (answer.invoices ?? []).map((row) => ({
        href: `#/invoices/${row.uuid}`,
        label: String(row.invoiceId),
      })),
    },
  ];
  return sections.filter((section) => section.rows.length > 0);
}

export interface SearchState {
  searching: boolean;
  /** The sections to show; null while nothing is to be shown. */
  sections: SearchSection[] | null;
}

export interface GlobalSearch extends Readable<SearchState> {
  /** One keystroke: restarts the pause. */
  type(text: string): void;
  /** A click in the panel: the text is cleared by the bar, the panel closes. */
  close(): void;
}

export async function searchService(text: string): Promise<SearchAnswer> {
  return (await api.get<SearchAnswer>(`/search?q=${encodeURIComponent(text)}`)).data;
}

export function createGlobalSearch(
  search: (text: string) => Promise<SearchAnswer> = searchService,
): GlobalSearch {
  const store = writable<SearchState>({ searching: false, sections: null });
  let timer: ReturnType<typeof setTimeout> | undefined;

  async function run(text: string): Promise<void> {
    store.set({ searching: true, sections: null });
    try {
      const answer = await search(text);
      store.set({ searching: false, sections: searchSections(answer) });
    } catch {
      store.set({ searching: false, sections: null });
    }
  }

  return {
    subscribe: store.subscribe,
    type(text) {
      clearTimeout(timer);
      if (text.trim() === "") {
        store.set({ searching: false, sections: null });
        return;
      }
      timer = setTimeout(() => void run(text), SEARCH_PAUSE_MS);
    },
    close() {
      clearTimeout(timer);
      store.set({ searching: false, sections: null });
    },
  };
}

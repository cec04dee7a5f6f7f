/**
 * The account's open setup features (GET "/features/setup"), read once when the
 * signed-in frame is first shown. The setup wizard and its button read this store.
 */
import { writable, type Readable } from "svelte/store";
import { api } from "../api/request";

export interface Feature {
  id: number | string;
  type: string;
}

const store = writable<Feature[]>([]);

export const setupFeatures: Readable<Feature[]> = { subscribe: store.subscribe };

export async function loadSetupFeatures(): Promise<void> {
  try {
    const { data } = await api.get<Feature[]>("/features/setup");
    store.set(Array.isArray(data) ? data : []);
  } catch {
    // Without the list the wizard simply does not offer itself.
  }
}

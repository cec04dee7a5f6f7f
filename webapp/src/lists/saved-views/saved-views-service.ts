/** The saved views of the Remote service ("/views"). Bodies are checked before sending. */
import { api } from "../../core/api/request";
import { BoltwiseError } from "../../core/errors/boltwise-error";
import { validateWithCodes } from "../../core/errors/validation-codes";
import { savedViewInputSchema, type SavedView, type SavedViewInput } from "./saved-view";

function viewPath(uuid: string): string {
  return `/views/${encodeURIComponent(uuid)}`;
}

export async function listViews(): Promise<SavedView[]> {
  const { data } = await api.get<unknown>("/views");
  if (!Array.isArray(data)) {
    throw new BoltwiseError({
      message: "GET /views did not answer a list",
      type: "BAD_REQUEST",
      source: "CLIENT",
      details: { answer: data },
    });
  }
  return data as SavedView[];
}

export async function createView(input: SavedViewInput): Promise<SavedView> {
  const body = validateWithCodes(savedViewInputSchema, input);
  return (await api.post<SavedView>("/views", body)).data;
}

export async function updateView(uuid: string, input: SavedViewInput): Promise<SavedView> {
  const body = validateWithCodes(savedViewInputSchema, input);
  return (await api.put<SavedView>(viewPath(uuid), body)).data;
}

export async function deleteView(uuid: string): Promise<void> {
  await api.delete(viewPath(uuid));
}

export async function pinView(uuid: string, pinned: boolean): Promise<SavedView> {
  return (await api.patch<SavedView>(`${viewPath(uuid)}/pin`, { pinned })).data;
}
